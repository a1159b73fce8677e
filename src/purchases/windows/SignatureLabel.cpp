/*
 * Shows the invoice signature check of one purchase beside the purchases grid, and sets the
 * label's bold and colour from that state on every call.
 */
#include "purchases/windows/SignatureLabel.h"

#include "purchases/lists/InvoiceSignature.h"
#include "ui/common/Colours.h"

#include <QApplication>

namespace purchases {

SignatureLabel::SignatureLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("lblassinatura"));
}

void SignatureLabel::showPurchase(store::Database& banco, int numero)
{
    clear();
    // With number 0 no lookup is made, and the empty state still goes through
    // invoiceSignatureText, which gives the text for "no check".
    const std::optional<inbox::Assinatura> estado = numero ? lists::invoiceSignature(banco, numero) : std::nullopt;
    setText(lists::invoiceSignatureText(estado));
    const bool alerta = estado == inbox::Assinatura::NaoConfere;
    QFont fonte = font();
    fonte.setBold(alerta);
    setFont(fonte);
    QPalette cores = palette();
    // Outside an alert, the colour goes back to the application's own text colour, so a previous
    // purchase's red does not stay on the next one.
    cores.setColor(QPalette::WindowText,
                   alerta ? ui::common::colours::warning : QApplication::palette(this).color(QPalette::WindowText));
    setPalette(cores);
}

}  // namespace purchases
