// A window as a screen reader sees it: its accessibility tree walked from the
// window down, each node with its role, its name and the object behind it.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMap>
#include <QString>
#include <QWidget>

namespace common::testing {

struct AccessibleNode {
    QAccessible::Role role;
    QString name;
};

// Nodes by the object name of their widget; a part without one by its
// owner's key and its class ("ComboBox1.QLineEdit", the text part of a combo
// box). Nodes of no widget (a list's items) are left out.
inline void WalkAccessible(QAccessibleInterface* node, const QString& ownerKey,
                           QMap<QString, AccessibleNode>& nodes) {
    if (!node)
        return;
    QString key = ownerKey;
    if (QObject* object = node->object(); object && object->isWidgetType()) {
        key = object->objectName().isEmpty()
                  ? ownerKey + QLatin1Char('.') + QLatin1String(object->metaObject()->className())
                  : object->objectName();
        if (!nodes.contains(key))
            nodes.insert(key, {node->role(), node->text(QAccessible::Name)});
    }
    for (int i = 0; i < node->childCount(); ++i)
        WalkAccessible(node->child(i), key, nodes);
}

inline QMap<QString, AccessibleNode> AccessibleNodes(QWidget* window) {
    QMap<QString, AccessibleNode> nodes;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    for (int i = 0; root && i < root->childCount(); ++i)
        WalkAccessible(root->child(i), window->objectName(), nodes);
    return nodes;
}

} // namespace common::testing
