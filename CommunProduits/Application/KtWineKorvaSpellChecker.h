#pragma once
// The checker installed where the platform has no spell-checker factory: never active, no
// dictionary, every text accepted; asking to activate it tells the user, each time, that
// spell checking cannot be activated here.

#include "CommunProduits/Application/KtSpellKorva.h"
#include "platform/rtl/ChainesRessource.h"

#include <memory>

extern const TChaineRessource RS_CorrecteurNonActivable; // "Le correcteur orthographique ..."

class TWineKorvaSpellChecker : public TObjetInterfacable, public virtual IKorvaSpellChecker {
    KT_CLASSE(TWineKorvaSpellChecker, TObjetInterfacable)
public:
    TWineKorvaSpellChecker();
    ~TWineKorvaSpellChecker() override;

    void SetActif(bool AActif) override;
    bool GetActif() override { return FActif; }
    String GetNomDictionnaire() override { return String(); }
    void SetLangueDictionnaire(const String& ALangue) override;
    String GetLangueDictionnaire() override;
    bool EstDisponible() override { return false; }
    bool ListeDictionnaires(std::vector<String>& ALangues) override;
    void AjouterMot(const String&) override {}
    bool Suggestions(const String& AMot, std::vector<String>& ASuggestions) override;
    bool Verifier(const String& ATexte, std::vector<TypeErreurOrthographe>& AErreurs) override;
    void IgnorerMots(const std::vector<String>&) override {}
    void Recharger(bool) override {}
    void AttacherEcouteur(IEcouteurActivationCorrecteur*) override {}

private:
    std::unique_ptr<TFileDicObj> FDictionnaire;
    bool FActif = false;
    Ref<IEcouteurActivationCorrecteur> FEcouteur; // always empty
};
