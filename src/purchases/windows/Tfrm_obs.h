#pragma once

#include "store/files/DataFiles.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace purchases {

inline const QString msgObsNaoGravada =
    QStringLiteral("Não foi possível gravar a observação (o servidor de arquivos está ativo?). O texto continua na janela.");

// The purchase's note, read when the window opens and written by "Salvar".
class Tfrm_obs : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_obs(store::files::FileAccess acesso, QWidget* parent = nullptr);

    // Shows the note of purchase `numero` modally.
    int mostrar(int numero);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void salvar();

    store::files::FileAccess acesso_;
    int numero_ = 0;
    QPlainTextEdit* edtobs_;
    QPushButton* btsalvar_;
    QPushButton* btcancelar_;
};

}  // namespace purchases
