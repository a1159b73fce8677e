#pragma once

#include <QDateTime>
#include <QString>

namespace store {

// Writes the text (UTF-8) into the file, replacing it; false when it cannot.
bool gravaarquivo(const QString& text, const QString& file);
// The file's text, or empty when it does not exist.
QString learquivo(const QString& file);

// Files kept below the data folder, as paths relative to it.
namespace kept {
QString deletePurchaseLog(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString reversePurchaseLog(int numero, const QDateTime& at = QDateTime::currentDateTime());
QString obsCliente(int codigo);
QString obsProduto(int codigo);
QString obsCompra(int numero);
QString purchaseXml(const QString& chave);

// The one line of the deletion and reversal logs.
QString deletePurchaseLine(const QString& chave, int numero, const QString& nomequemfez, const QString& computador);
QString reversePurchaseLine(const QString& chave, int numero, const QString& nomequemfez,
                            const QString& computador);
}  // namespace kept

}  // namespace store
