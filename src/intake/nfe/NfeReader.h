#pragma once

#include "intake/nfe/NfeDocument.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace intake {

struct NfeReadResult {
    enum class Status {
        Ok,
        Unreadable,  // not well-formed XML, or XML we refuse to read (a DTD): see `error`
        NoInvoice,   // well-formed, but holds no NF-e
        Invalid,     // an NF-e with a field out of its layout form: `error` names it
    };
    Status status = Status::Ok;
    QString error;
    NfeDocument document;
};

struct NfeReadOptions {
    // Also the fields only the DANFE shows (NfeDanfeFields and the items' tax values).
    bool danfe = false;
};

// Reads an NF-e (a bare NFe or an nfeProc with its protocol), layouts 3.10 and 4.00,
// with or without namespace prefixes. Elements it does not know are skipped. A document
// type declaration is refused outright: an invoice never has one, and it is how entity
// expansion attacks arrive. The numbers, dates and items the import reads must have the
// layout's form; the first one that does not is told in `error`.
NfeReadResult readNfe(const QByteArray& xml, NfeReadOptions options = {});

}  // namespace intake
