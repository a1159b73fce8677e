#pragma once

#include "catalogue/registration/ProductStorage.h"
#include "catalogue/windows/ProductWindowServices.h"
#include "store/session/Tdm.h"

namespace testsupport {

// The registration window's services for a test store: its data folder, no upload and no
// web service unless the test gives them.
inline catalogue::ProductWindowServices productServices(store::Tdm& dm)
{
    catalogue::ProductWindowServices s;
    s.acesso = catalogue::productStorage(dm).acesso;
    s.acesso.remoto = false;  // the notes go straight to the test's data folder
    return s;
}

}  // namespace testsupport
