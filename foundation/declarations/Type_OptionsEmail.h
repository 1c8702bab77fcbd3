#pragma once
// Who the recipient of a mail or of a printed document is.

#include "platform/rtl/InfosTypes.h"

#include <cstdint>

enum TypeEmailDestinataire : uint8_t {
    ED_Eleve,
    ED_Responsable,
    ED_Professeur,
    ED_Autre,
    ED_Personnel,
    ED_RespSalle,
    ED_MaitreDeStage,
    ED_EleveMajeur,
    ED_Etablissement,
    ED_Aucun,
    ED_Inspecteur,
    ED_ContactEntreprise,
    ED_Utilisateur,
    ED_Promotion,
    ED_AutreEnseignant,
    ED_Referent,
    ED_Tuteur,
    ED_Coordinateur,
    ED_Demandeur,
    ED_AutreAppariteur,
    ED_AutrePersonnel,
    ED_Entreprise,
    ED_EtabOrigine,
    ED_GestMateriel,
    ED_AutreGestMateriel,
    ED_RespEntreprise,
    ED_ResponsableElevePostulant,
    ED_ProfesseurPrincipal,
    ED_TuteurPedagogique,
    ED_AccompagnantEleve,
    ED_OrganismeFinancement,
    ED_ResponsableAlternance,
    ED_ChargeContrat,
};
KT_INFOS_ENUMERATION(TypeEmailDestinataire, ED_Eleve, ED_Responsable, ED_Professeur, ED_Autre,
                     ED_Personnel, ED_RespSalle, ED_MaitreDeStage, ED_EleveMajeur, ED_Etablissement,
                     ED_Aucun, ED_Inspecteur, ED_ContactEntreprise, ED_Utilisateur, ED_Promotion,
                     ED_AutreEnseignant, ED_Referent, ED_Tuteur, ED_Coordinateur, ED_Demandeur,
                     ED_AutreAppariteur, ED_AutrePersonnel, ED_Entreprise, ED_EtabOrigine,
                     ED_GestMateriel, ED_AutreGestMateriel, ED_RespEntreprise,
                     ED_ResponsableElevePostulant, ED_ProfesseurPrincipal, ED_TuteurPedagogique,
                     ED_AccompagnantEleve, ED_OrganismeFinancement, ED_ResponsableAlternance,
                     ED_ChargeContrat)
