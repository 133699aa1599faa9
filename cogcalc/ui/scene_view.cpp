#include "cogcalc/ui/scene_view.h"

#include <Eigen/Geometry>

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace cogcalc {
namespace {

const QColor kTColour(0x00, 0x00, 0x80);
const QColor kPairColour(0x70, 0x70, 0x70);
const QColor kEllipsoidColour(0xd6, 0x00, 0x6f);
const QColor kWeakAxisColour(0xc0, 0x60, 0x00);
const QColor kOutlierHalo(0xff, 0xa0, 0xa0);
const QColor kTextColour(0x20, 0x20, 0x20);
constexpr double kCentreRadius = 5;
constexpr double kPointRadius = 3.5;
constexpr int kOutlineSegments = 96;

QPointF At(const ScreenPoint& p) {
    return {p.x, p.y};
}

// The pixel size of the labels.
constexpr double kLabelHeight = 12;

// The painting of one scene through one camera.
class ScenePainter {
  public:
    ScenePainter(QPainter& painter, const AnalysisScene& scene, const ViewCamera& camera)
        : p_(painter), scene_(scene), camera_(camera) {}

    void Paint() {
        p_.setRenderHint(QPainter::Antialiasing);
        // In pixels, so that a scaled painter (the report) scales the labels too.
        QFont font = p_.font();
        font.setPixelSize(int(kLabelHeight));
        p_.setFont(font);
        p_.fillRect(QRectF(0, 0, camera_.Width(), camera_.Height()), SceneView::kBackground);
        Ellipsoids();
        WeakAxis();
        Pairs();
        Lines();
        Markers();
        Triad();
        Legend();
    }

  private:
    QPointF Project(const Eigen::Vector3d& v) const { return At(camera_.Project(v)); }

    void Ellipse(const SceneEllipsoid& e, Qt::PenStyle style) {
        const ScreenEllipse outline = camera_.ProjectEllipsoid(e.centre, e.shape);
        QPolygonF polygon;
        for (const ScreenPoint& point : outline.Outline(kOutlineSegments))
            polygon << At(point);
        QPen pen(kEllipsoidColour, 1, style);
        p_.setPen(pen);
        p_.setBrush(Qt::NoBrush);
        p_.drawPolygon(polygon);
    }

    void Ellipsoids() {
        if (scene_.ellipsoid)
            Ellipse(*scene_.ellipsoid, Qt::SolidLine);
        if (scene_.sigmaEllipsoid)
            Ellipse(*scene_.sigmaEllipsoid, Qt::DashLine);
    }

    void WeakAxis() {
        if (!scene_.c)
            return;
        const Eigen::ParametrizedLine<double, 3> axis(*scene_.c, scene_.weakAxis);
        const double h = scene_.weakHalfLength;
        p_.setPen(QPen(kWeakAxisColour, 1, Qt::DashDotLine));
        p_.drawPolyline(QPolygonF{Project(axis.pointAt(-h)), Project(axis.pointAt(h))});
    }

    void Pairs() {
        p_.setPen(QPen(kPairColour, 1, Qt::DashLine));
        for (const ScenePair& pair : scene_.pairs)
            p_.drawPolyline(QPolygonF{Project(pair.pi), Project(pair.pj)});
        p_.setPen(QPen(kPairColour, 1));
        p_.setBrush(kPairColour);
        for (const ScenePair& pair : scene_.pairs) {
            const QPointF m = Project(pair.centre);
            p_.drawPolygon(QPolygonF{m + QPointF(0, -4), m + QPointF(4, 0), m + QPointF(0, 4),
                                     m + QPointF(-4, 0)});
        }
    }

    void Lines() {
        p_.setBrush(Qt::NoBrush);
        for (const SceneLine& line : scene_.lines)
            if (line.outlier) {
                p_.setPen(QPen(kOutlierHalo, 9, Qt::SolidLine, Qt::FlatCap));
                p_.drawPolyline(QPolygonF{Project(line.from), Project(line.to)});
            }
        for (const SceneLine& line : scene_.lines) {
            // Flat ends: round caps cost the raster engine tenfold. A line
            // seen end-on still shows as the dot of its two points.
            p_.setPen(QPen(SceneView::LineColour(line.number), 2, Qt::SolidLine, Qt::FlatCap));
            QPainterPath path(Project(line.from));
            path.lineTo(Project(line.to));
            p_.drawPath(path);
        }
        for (const SceneLine& line : scene_.lines) {
            const QColor colour = SceneView::LineColour(line.number);
            p_.setPen(Qt::NoPen);
            p_.setBrush(colour);
            for (const Eigen::Vector3d* point : {&line.a, &line.b})
                p_.drawEllipse(Project(*point), kPointRadius, kPointRadius);
        }
        p_.setPen(kTextColour);
        QFont font = p_.font();
        font.setBold(true);
        p_.setFont(font);
        // A number the framing leaves outside is not drawn: a clip hides it
        // from the eye, not from the text of a PDF.
        const QRectF inside(0, kLabelHeight, camera_.Width() - kLabelHeight,
                            camera_.Height() - kLabelHeight);
        for (const SceneLine& line : scene_.lines) {
            const QPointF at = Project(line.to) + QPointF(6, -6);
            if (inside.contains(at))
                p_.drawText(at, QString::number(line.number));
        }
        font.setBold(false);
        p_.setFont(font);
    }

    void Markers() {
        const QPointF t = Project(scene_.T);
        p_.setPen(QPen(kTColour, 1));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(t - QPointF(6, 6), QSizeF(12, 12)));
        p_.drawPolyline(QPolygonF{t - QPointF(6, 6), t + QPointF(6, 6)});
        p_.drawPolyline(QPolygonF{t + QPointF(-6, 6), t + QPointF(6, -6)});
        p_.setPen(kTColour);
        p_.drawText(t + QPointF(8, 14), QStringLiteral("T"));
        if (scene_.c) {
            const QPointF c = Project(*scene_.c);
            p_.setPen(Qt::NoPen);
            p_.setBrush(SceneView::kCentreColour);
            p_.drawEllipse(c, kCentreRadius, kCentreRadius);
            p_.setPen(SceneView::kCentreColour);
            p_.drawText(c + QPointF(-14, -8), QStringLiteral("c"));
        }
    }

    void Triad() {
        const QPointF origin(38, camera_.Height() - 38);
        static const std::array<Eigen::Vector3d, 3> kAxes = {
            Eigen::Vector3d::UnitX(), Eigen::Vector3d::UnitY(), Eigen::Vector3d::UnitZ()};
        static const std::array<const char*, 3> kNames = {"x", "y", "z"};
        static const std::array<QColor, 3> kColours = {QColor(0xc0, 0, 0), QColor(0, 0x90, 0),
                                                       QColor(0, 0, 0xc0)};
        for (int k = 0; k < 3; ++k) {
            const auto d = camera_.ScreenDirection(kAxes[k]);
            const QPointF tip = origin + QPointF(26 * d[0], -26 * d[1]);
            p_.setPen(QPen(kColours[k], 1));
            p_.drawPolyline(QPolygonF{origin, tip});
            p_.drawText(origin + QPointF(33 * d[0] - 3, -33 * d[1] + 4),
                        QString::fromLatin1(kNames[k]));
        }
    }

    void Entry(double y, const QString& text) {
        p_.setPen(kTextColour);
        p_.drawText(QPointF(34, y + 4), text);
    }

    void Legend() {
        struct Item {
            QString text;
            QColor colour;
            int kind; // 0 line, 1 dashed, 2 disc, 3 diamond, 4 square
        };
        std::vector<Item> items;
        bool anyOutlier = false;
        for (const SceneLine& line : scene_.lines) {
            items.push_back({QStringLiteral("Přímka %1").arg(line.number),
                             SceneView::LineColour(line.number), 0});
            anyOutlier = anyOutlier || line.outlier;
        }
        items.push_back({QStringLiteral("Společná kolmice dvojice"), kPairColour, 1});
        items.push_back({QStringLiteral("Dílčí těžiště"), kPairColour, 3});
        items.push_back({QStringLiteral("T podle výsledku"), kTColour, 4});
        if (scene_.c) {
            items.push_back({QStringLiteral("c, těžiště MNČ"), SceneView::kCentreColour, 2});
            items.push_back({QStringLiteral("Elipsoid 95 %"), kEllipsoidColour, 0});
            if (scene_.sigmaEllipsoid)
                items.push_back({QStringLiteral("Elipsoid 95 % z σ"), kEllipsoidColour, 1});
            items.push_back({QStringLiteral("Slabá osa"), kWeakAxisColour, 1});
        }
        if (anyOutlier)
            items.push_back({QStringLiteral("Odlehlá přímka"), kOutlierHalo, 0});

        const double step = 16;
        const QFontMetricsF metrics(p_.font());
        double width = 0;
        for (const Item& item : items)
            width = std::max(width, metrics.horizontalAdvance(item.text));
        p_.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1));
        p_.setBrush(SceneView::kBackground);
        p_.drawRect(QRectF(6, 6, width + 36, step * double(items.size()) + 10));
        double y = 19;
        for (const Item& item : items) {
            const QRectF swatch(12, y - 4, 16, 8);
            switch (item.kind) {
            case 0:
                p_.fillRect(QRectF(12, y - 1.5, 16, 3), item.colour);
                break;
            case 1:
                for (int k = 0; k < 3; ++k)
                    p_.fillRect(QRectF(12 + 6 * k, y - 1, 4, 2), item.colour);
                break;
            case 2:
                p_.setPen(Qt::NoPen);
                p_.setBrush(item.colour);
                p_.drawEllipse(swatch.center(), 4, 4);
                break;
            case 3:
                p_.fillRect(QRectF(17, y - 3, 6, 6), item.colour);
                break;
            default:
                p_.setPen(QPen(item.colour, 1));
                p_.setBrush(Qt::NoBrush);
                p_.drawRect(QRectF(16, y - 4, 8, 8));
                break;
            }
            Entry(y, item.text);
            y += step;
        }
    }

    QPainter& p_;
    const AnalysisScene& scene_;
    const ViewCamera& camera_;
};

} // namespace

const QColor SceneView::kCentreColour(0xe0, 0x00, 0x7a);
const QColor SceneView::kBackground(0xff, 0xff, 0xff);

QColor SceneView::LineColour(int number) {
    static const std::array<QColor, 7> kPalette = {
        QColor(0x1f, 0x77, 0xb4), QColor(0x2c, 0xa0, 0x2c), QColor(0xff, 0x7f, 0x0e),
        QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0x17, 0xbe, 0xcf),
        QColor(0xbc, 0xbd, 0x22)};
    return kPalette[std::size_t(std::max(number - 1, 0)) % kPalette.size()];
}

SceneView::SceneView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sceneView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(320, 280);
    setAccessibleName(QStringLiteral("3D pohled na měření"));
    setAccessibleDescription(QStringLiteral(
        "Trojrozměrný pohled na měření: přímky zavěšení s čísly a změřenými body, společné "
        "kolmice dvojic přímek, dílčí těžiště, těžiště T podle výsledku a těžiště c metodou "
        "nejmenších čtverců s elipsoidem 95 % a slabou osou. Tažení myší otáčí, kolečko mění "
        "měřítko, dvojklik vrací výchozí pohled; klávesy 1 až 4 dávají pohled zepředu, shora, "
        "zboku a izometrický."));
    camera_.SetViewport(width(), height());
}

void SceneView::setScene(AnalysisScene scene) {
    scene_ = std::move(scene);
    camera_.Frame(scene_.middle, scene_.radius);
    update();
}

void SceneView::showPreset(ViewPreset preset) {
    camera_.SetPreset(preset);
    update();
}

void SceneView::resetView() {
    camera_.Reset();
    update();
}

void SceneView::paintScene(QPainter& painter, const QRectF& area) const {
    ViewCamera camera = camera_;
    camera.SetViewport(area.width(), area.height());
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(0, 0, area.width(), area.height()));
    ScenePainter(painter, scene_, camera).Paint();
    painter.restore();
}

void SceneView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintScene(painter, QRectF(rect()));
}

void SceneView::resizeEvent(QResizeEvent*) {
    camera_.SetViewport(width(), height());
}

void SceneView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = event->position().toPoint();
    }
}

void SceneView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    const QPoint at = event->position().toPoint();
    camera_.Drag(at.x() - dragFrom_.x(), at.y() - dragFrom_.y());
    dragFrom_ = at;
    update();
}

void SceneView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && dragging_) {
        mouseMoveEvent(event);
        dragging_ = false;
    }
}

void SceneView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        resetView();
}

void SceneView::wheelEvent(QWheelEvent* event) {
    camera_.Wheel(event->angleDelta().y());
    update();
}

void SceneView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_1:
        showPreset(ViewPreset::Front);
        break;
    case Qt::Key_2:
        showPreset(ViewPreset::Top);
        break;
    case Qt::Key_3:
        showPreset(ViewPreset::Side);
        break;
    case Qt::Key_4:
        showPreset(ViewPreset::Isometric);
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        resetView();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int dx = event->key() == Qt::Key_Left ? -10 : event->key() == Qt::Key_Right ? 10 : 0;
        const int dy = event->key() == Qt::Key_Up ? -10 : event->key() == Qt::Key_Down ? 10 : 0;
        camera_.Drag(dx, dy);
        update();
        break;
    }
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        camera_.Wheel(120);
        update();
        break;
    case Qt::Key_Minus:
        camera_.Wheel(-120);
        update();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace cogcalc
