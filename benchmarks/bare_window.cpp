// The yardstick for cogcalc's start-up figures (startup_figures.sh): a Qt
// Widgets program that shows one empty maximised window and nothing else.
// With --text the window also holds one label, so that the figures show
// what the first text (font database, font engine) costs by itself.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("Počet naměřených zavěšení:"), &window))->move(48, 16);
    window.resize(967, 700);
    window.showMaximized();
    return QApplication::exec();
}
