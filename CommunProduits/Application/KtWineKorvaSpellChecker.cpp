/*
 * Stands in for a spell checker by refusing activation and reporting no dictionary, suggestion or
 * error. The language name given to ChoisirLangue is its one piece of state and comes back from
 * GetLangue unchanged.
 */
#include "CommunProduits/Application/KtWineKorvaSpellChecker.h"

#include "application/I_MessageSimple.h"

KT_CHAINE_RESSOURCE(RS_CorrecteurNonActivable,
                    u"Le correcteur orthographique n'est pas activable sur votre système.");

KT_DEFINIR_CLASSE(TWineKorvaSpellChecker, TObjetInterfacable, IKorvaSpellChecker)

TWineKorvaSpellChecker::TWineKorvaSpellChecker()
    : TObjetInterfacable(true), FDictionnaire(std::make_unique<TFileDicObj>()) {}

TWineKorvaSpellChecker::~TWineKorvaSpellChecker() = default;

void TWineKorvaSpellChecker::SetActif(bool AActif) {
    if (AActif) I_MessageSimple::MessageSansTitre(RS_CorrecteurNonActivable.Texte());
}

void TWineKorvaSpellChecker::ChoisirLangue(const String& ALangue) {
    FDictionnaire->DictLangName = ALangue;
}

String TWineKorvaSpellChecker::GetLangue() {
    return FDictionnaire->DictLangName;
}

bool TWineKorvaSpellChecker::GetDictionnaires(const TListeFileDicObj*& AListe) {
    // Set to null so that the caller's pointer does not keep an earlier list.
    AListe = nullptr;
    return false;
}

bool TWineKorvaSpellChecker::Suggerer(const String&, std::vector<String>& ASuggestions) {
    ASuggestions.clear();
    return false;
}

// AErreurs keeps what it held on entry, so the false result is what a caller must go by.
bool TWineKorvaSpellChecker::Verifier(const String&, std::vector<TSpellingErrorRec>&) {
    return false;
}
