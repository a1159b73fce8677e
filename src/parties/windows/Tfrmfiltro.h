#pragma once

#include "parties/search/PartyFilter.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parties {

// "Filtragem de Cadastros": narrows the party list by field values.
class Tfrmfiltro : public QDialog {
    Q_OBJECT
public:
    enum Resultado { Aplicado, Limpo, Voltou };

    explicit Tfrmfiltro(QWidget* parent = nullptr);

    // Shows the window modally: "&Aplicar", "&Limpar" or "ESC - Voltar".
    Resultado filtra();
    // The filter of what the fields hold.
    store::sql::Condition condicao() const;

private:
    QLineEdit* campo(const QString& nome, const QString& rotulo);
    void buildLayout();
    search::PartyFilter fields() const;
    void termina(Resultado r);

    QList<QPair<QString, QLineEdit*>> campos_;
    QHash<QString, QLineEdit*> porNome_;
    QRadioButton* rbclientes_;
    QRadioButton* rbnaoclientes_;
    QRadioButton* rbtodosclientes_;
    QRadioButton* rbfornecedores_;
    QRadioButton* rbnaofornecedores_;
    QRadioButton* rbtodosfornecedores_;
    QPushButton* btaplicar_;
    QPushButton* btlimpar_;
    QPushButton* btvoltar_;
    Resultado resultado_ = Voltou;
};

}  // namespace parties
