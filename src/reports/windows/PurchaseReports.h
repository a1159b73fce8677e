#pragma once

#include "reports/purchases/Tqrlistanf.h"

class QWidget;

namespace store {
class Tdm;
}

namespace reports {

// "CTRL+P - Imprimir" of the posted purchases: the purchase sheet of `numero`, previewed or
// printed as the workstation says; with no purchase, a beep and the notice.
void printPurchase(store::Tdm& dm, int numero, QWidget* parent);

// "C - Conferência" of the open purchases: the receiving slip of `numero`, previewed or printed
// as the workstation says; with no purchase, a beep and the notice.
void printReceivingSlip(store::Tdm& dm, int numero, QWidget* parent);

// "F5 - Listagem": the list of the purchases the browser selects, with their totals.
void printListing(store::Tdm& dm, const ListingFilter& filtro, QWidget* parent);

}  // namespace reports
