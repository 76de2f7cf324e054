#pragma once
// A control of an editor window, made under its design name (the name tests and the error
// reports know it by).
#include <QString>
#include <QWidget>

#include <utility>

namespace vantrel::templateeditors {

template <class Control, class... Args>
Control* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

} // namespace vantrel::templateeditors
