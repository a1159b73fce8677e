#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace testsupport {

// The clerk's screen in the keyboard walk.
constexpr int screenWidth = 1366;
constexpr int screenHeight = 768;

// The window made as small as 1366x768 asks, its layout settled; false when it cannot be
// that small.
bool fitsTheScreen(QWidget& window);

// The field shows `text` whole: its font, frame, text margins and the cursor's room.
bool showsWhole(const QLineEdit& field, const QString& text);

// Real contents at the most their columns hold: a 60-character product description, a
// 40-character party name.
inline const QString longestDescription = QStringLiteral("PARAFUSO SEXTAVADO SOBERBA ZINCADO 1/4X50 C/50 WMW GERDAU ME");
inline const QString longestName = QStringLiteral("METALURGICA SERRA GAUCHA INDUSTRIA E COM");

}  // namespace testsupport
