#pragma once
// "Options VELLARY Impression": printing and export switches of a VELLARY server. Edited for
// a server, read by no code of the console.

#include "foundation/declarations/OptionsDynamiques.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/TypesBase.h"

struct TypeOptionsApplicationImpression_Parametres {
    Boolean InfosLecture;
    Boolean Reinitialisation;
};
KT_INFOS_RECORD(
    TypeOptionsApplicationImpression_Parametres, KT_AUCUN_ATTRIBUT,
    KT_CHAMP(InfosLecture,
             KT_ATTRIBUT(DeclOption,
                         u"Informations de lecture des parametres d'impression utilisateurs")),
    KT_CHAMP(Reinitialisation,
             KT_ATTRIBUT(DeclOption,
                         u"Réinitialisation des parametres à chaque ouverture de fiche")))

struct TypeOptionsApplicationImpression {
    Boolean ExportICal;
    Boolean AvecLoginMDP;
    TypeOptionsApplicationImpression_Parametres Parametres;
    Boolean ActiverExportLSL;
    Boolean ActiverExportLSUN;
};
KT_INFOS_RECORD(
    TypeOptionsApplicationImpression,
    KT_ATTRIBUTS(KT_ATTRIBUT(DeclNomOptions, u"Options VELLARY Impression")),
    KT_CHAMP(ExportICal, KT_ATTRIBUT(DeclOption, u"Permettre l'export ical")),
    KT_CHAMP(AvecLoginMDP,
             KT_ATTRIBUT(DeclOption, u"Force la présence des logins et mot de passe sur les "
                                     u"fiches identités")),
    KT_CHAMP(Parametres),
    KT_CHAMP(ActiverExportLSL, KT_ATTRIBUT(DeclOption, u"Activer l'export Livret Scolaire (LSL)")),
    KT_CHAMP(ActiverExportLSUN,
             KT_ATTRIBUT(DeclOption, u"Activer l'export Livret Scolaire Unique Numérique (LSUN)")))

// The live values of the console's process.
extern TypeOptionsApplicationImpression OptionsApplicationImpressionCourantes;
// The defaults, built on first use.
const TypeOptionsApplicationImpression& DefautOptionsApplicationImpression();

namespace VelOptionsApplicationImpression {

// Copies the defaults into the live values.
void Initialiser();
// Empties the live values.
void Finaliser();

} // namespace VelOptionsApplicationImpression
