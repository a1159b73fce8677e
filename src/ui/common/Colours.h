#pragma once

#include <QColor>

// The few colours the windows share, named after the roles they play.
namespace ui::common::colours {

inline const QColor janela{255, 255, 255};          // a focused field or grid
inline const QColor tituloInativo{191, 205, 219};   // a grid that lost the focus
inline const QColor tituloAtivo{10, 36, 106};       // the selected cell, with white text
inline const QColor cinzaClaro{224, 224, 224};      // a sign-in field without the focus
inline const QColor azulCeu{166, 202, 240};         // an item not yet tied to a product
inline const QColor somenteLeitura{236, 236, 236};  // a field that only shows its value
inline const QColor warning{192, 0, 0};             // a fault the clerk must see, in text

}  // namespace ui::common::colours
