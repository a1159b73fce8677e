#pragma once

#include "parties/registry/Salvacli.h"
#include "support/TestStore.h"

namespace testsupport {

// Notes straight in the store's data folder; the maker's service off.
inline parties::registry::PartyServices localPartyServices(TestStore& s)
{
    parties::registry::PartyServices sv;
    sv.acesso.pastadados = s.dm().pastadados();
    return sv;
}

}  // namespace testsupport
