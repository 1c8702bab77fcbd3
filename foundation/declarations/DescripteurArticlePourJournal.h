#pragma once
// One tagged value of an article written to a journal.

#include "platform/rtl/Chaines.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/InfosTypes.h"

#include <cstdint>
#include <vector>

enum TypeTagJournal : uint8_t {
    tjNote,
    tjEleve,
    tjDevoir,
    tjProfesseur,
    tjPersonnel,
    tjLaDate,
    tjDateNaissance,
    tjObjet,
    tjNombre,
    tjDonnees,
    tjEval,
    tjCours,
    tjOrigine,
};
KT_INFOS_ENUMERATION(TypeTagJournal, tjNote, tjEleve, tjDevoir, tjProfesseur, tjPersonnel, tjLaDate,
                     tjDateNaissance, tjObjet, tjNombre, tjDonnees, tjEval, tjCours, tjOrigine)

struct TypeChampDescripteur {
    TypeTagJournal tag = tjNote;
    int32_t ident = 0;
    String valeur;
    TDateTime date{};
};
KT_INFOS_RECORD(TypeChampDescripteur, KT_AUCUN_ATTRIBUT, KT_CHAMP(tag), KT_CHAMP(ident),
                KT_CHAMP(valeur), KT_CHAMP(date))

// The article whose events a journal extraction asks for; the journal passes it on unread.
using TypeDescripteurArticle = std::vector<TypeChampDescripteur>;
