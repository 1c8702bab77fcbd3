#include "application/DarudEreraduJournalEvenement.h"

#include "foundation/declarations/I_DossierSpecial.h"

KT_DEFINIR_CLASSE(TDarudEreraduJournalEvenement, TObjetInterfacable, IAdminJournalEvenement)

TDarudEreraduJournalEvenement::TDarudEreraduJournalEvenement(IDossierSpecial* ADossierSpecial)
    : TObjetInterfacable(true), FDossierSpecial(ADossierSpecial) {}

TDarudEreraduJournalEvenement::~TDarudEreraduJournalEvenement() = default;

String TDarudEreraduJournalEvenement::DossierJournaux() {
    return FDossierSpecial->GetDossier(kBaseDonneesCommunes, NDS_Societe, 0, String());
}
