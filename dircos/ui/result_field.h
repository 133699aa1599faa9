// A result shown in one of dircos' result fields. The field shows the start
// of the number, its first digits, even where the whole text is wider than
// the field; then its tooltip holds the whole text. A result that fits has
// no tooltip, and typing into the field drops a tooltip that no longer
// tells its text.
//
//   field 113 px wide   "1"                       no tooltip
//                       "3.33333333333333E-301"   tooltip "3.33333333333333E-301"
#pragma once

#include <QString>

class QLineEdit;

namespace dircos {

void ShowResultText(QLineEdit* field, const QString& text);

// Whether the text fits into the field's text area without scrolling.
bool FitsInField(const QLineEdit& field, const QString& text);

} // namespace dircos
