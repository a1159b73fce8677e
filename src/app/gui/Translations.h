#pragma once

#include <QString>

class QApplication;

// Qt's own dialogs and buttons in Brazilian Portuguese, from Qt's translations.
void loadTranslations(QApplication& application);

// What the program says when started in a folder that holds no store.
QString noStoreMessage(const QString& pasta);
