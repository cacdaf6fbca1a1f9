#pragma once

#include <QString>

// Equality and order of contact lines. Equal: the same text without regard to letter
// case. Order: ascending without regard to case, accented letters beside their base
// letter, ties broken so that the order is total.
namespace OrdineContatti {

bool uguali(QStringView a, QStringView b);
// Without regard to case: 0 exactly when uguali(a, b).
int confrontaSenzaMaiuscole(QStringView a, QStringView b);
// The total order of a list: 0 only for identical texts.
int confronta(QStringView a, QStringView b);

} // namespace OrdineContatti
