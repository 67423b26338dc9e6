#pragma once

#include "app/settings.h"

#include <QDialog>

namespace tamreen {

// The contact screen: who made the program and how to reach them.
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(const Settings &settings, QWidget *parent = nullptr);
};

} // namespace tamreen
