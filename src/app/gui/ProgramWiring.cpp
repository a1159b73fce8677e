#include "app/gui/ProgramWiring.h"

#include "app/gui/AssociationWiring.h"
#include "app/gui/ImportWiring.h"
#include "app/gui/PurchaseWiring.h"

void wireProgram(purchases::Tfrmprinc& window, store::Tdm& dm)
{
    wireImport(window, dm);
    wirePurchaseOperations(window, dm);
    wireAssociation(window, dm);
}
