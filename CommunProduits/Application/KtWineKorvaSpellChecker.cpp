#include "CommunProduits/Application/KtWineKorvaSpellChecker.h"

#include "application/I_MessageSimple.h"

KT_CHAINE_RESSOURCE(RS_CorrecteurNonActivable,
                    u"Le correcteur orthographique n'est pas activable sur votre système.");

KT_DEFINIR_CLASSE(TWineKorvaSpellChecker, TObjetInterfacable, IKorvaSpellChecker)

TWineKorvaSpellChecker::TWineKorvaSpellChecker()
    : TObjetInterfacable(true), FDictionnaire(std::make_unique<TFileDicObj>()) {}

TWineKorvaSpellChecker::~TWineKorvaSpellChecker() = default;

void TWineKorvaSpellChecker::SetActif(bool AActif) {
    FActif = false;
    if (AActif) I_MessageSimple::MessageSansTitre(RS_CorrecteurNonActivable.Texte());
}

void TWineKorvaSpellChecker::SetLangueDictionnaire(const String& ALangue) {
    FDictionnaire->SetLangue(ALangue);
}

String TWineKorvaSpellChecker::GetLangueDictionnaire() {
    return FDictionnaire->Langue();
}

bool TWineKorvaSpellChecker::ListeDictionnaires(std::vector<String>& ALangues) {
    ALangues.clear();
    return false;
}

bool TWineKorvaSpellChecker::Suggestions(const String&, std::vector<String>& ASuggestions) {
    ASuggestions.clear();
    return false;
}

bool TWineKorvaSpellChecker::Verifier(const String&, std::vector<TypeErreurOrthographe>&) {
    return false;
}
