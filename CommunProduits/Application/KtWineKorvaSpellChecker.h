#pragma once
// The checker installed where the platform has no spell-checker factory: never active, no
// dictionary, every text accepted; asking to activate it tells the user, each time, that
// spell checking cannot be activated here.

#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"

#include <memory>

extern const TChaineRessource RS_CorrecteurNonActivable; // "Le correcteur orthographique ..."

class TWineKorvaSpellChecker : public TObjetInterfacable, public virtual IKorvaSpellChecker {
    KT_CLASSE(TWineKorvaSpellChecker, TObjetInterfacable)
public:
    TWineKorvaSpellChecker();
    ~TWineKorvaSpellChecker() override;

    void SetActif(bool AActif) override;
    bool GetActif() override { return false; }
    String GetNomLangueAffiche() override { return String(); }
    void ChoisirLangue(const String& ALangue) override;
    String GetLangue() override;
    bool EstCharge() override { return false; }
    bool GetDictionnaires(const TListeFileDicObj*& AListe) override;
    void AjouterMot(const String&) override {}
    bool Suggerer(const String& AMot, std::vector<String>& ASuggestions) override;
    bool Verifier(const String& ATexte, std::vector<TSpellingErrorRec>& AErreurs) override;
    void IgnorerMots(const std::vector<String>&) override {}
    void Recharger(uint8_t) override {}
    void SetEcouteur(IEcouteurSpellKorva*) override {}

private:
    // Holds the language name only.
    std::unique_ptr<TFileDicObj> FDictionnaire;
};
