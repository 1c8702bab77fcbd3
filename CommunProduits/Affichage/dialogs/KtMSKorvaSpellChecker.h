#pragma once
// The spell checker of the process over the platform's checkers: the languages for which the
// user has a spelling folder, the choice of the language to check with, the errors of a
// check as error records, and the words ignored for the whole process.

#include "CommunProduits/Affichage/dialogs/I_SpellKorva.h"
#include "foundation/containers/GenericsEnsemble.h"
#include "foundation/objects/ObjetInterfacable.h"

#include <memory>

namespace plateforme {
class TCorrecteurOrthographe;
class TFabriqueCorrecteurs;
} // namespace plateforme

class TMSKorvaSpellChecker : public TObjetInterfacable, public virtual IKorvaSpellChecker {
    KT_CLASSE(TMSKorvaSpellChecker, TObjetInterfacable)
public:
    // Over the platform's factory; raises when the platform refuses it.
    TMSKorvaSpellChecker();
    // Over another factory (tests).
    explicit TMSKorvaSpellChecker(std::unique_ptr<plateforme::TFabriqueCorrecteurs> AFabrique);
    ~TMSKorvaSpellChecker() override;

    void SetActif(bool AActif) override;
    bool GetActif() override { return Actif; }
    String GetNomLangueAffiche() override;
    void ChoisirLangue(const String& ALangue) override;
    String GetLangue() override;
    bool EstCharge() override { return static_cast<bool>(Correcteur); }
    bool GetDictionnaires(const TListeFileDicObj*& AListe) override;
    void AjouterMot(const String& AMot) override;
    bool Suggerer(const String& AMot, std::vector<String>& ASuggestions) override;
    bool Verifier(const String& ATexte, std::vector<TSpellingErrorRec>& AErreurs) override;
    void IgnorerMots(const std::vector<String>& AMots) override;
    void Recharger(uint8_t AMode) override;
    void SetEcouteur(IEcouteurSpellKorva* AEcouteur) override;
    uint64_t EtatMots() override { return FEtatMots; }

    // The words ignored so far (sorted, once each).
    const TypeEnsemble<String>& GetMotsIgnores() const { return MotsIgnores; }

    // Scan options.
    static constexpr uint8_t kDefautEnTete = 1;
    static constexpr uint8_t kRelireFichiers = 2;

private:
    bool Activer(TFileDicObj* ALangue);
    void ChoisirLangueParDefaut();
    void Scanner(const std::vector<String>& ABalisesConnues, uint8_t AOptions);
    void RendreNomsUniques();
    bool SansFabrique() const;

    TFileDicObj* DictionnaireCourant = nullptr;
    std::unique_ptr<plateforme::TCorrecteurOrthographe> Correcteur;
    TListeFileDicObj Dictionnaires;
    std::unique_ptr<plateforme::TFabriqueCorrecteurs> Fabrique;
    bool Actif = true;
    TypeEnsemble<String> MotsIgnores;
    Ref<IEcouteurSpellKorva> Ecouteur;
    // The unreadable dictionaries the user was told of, once each.
    TypeEnsemble<String> IllisiblesSignales;
    uint64_t FEtatMots = 1;
};

namespace KtMSKorvaSpellChecker {

// The unit's start-up step: tries the platform's factory and, when that fails, marks the
// factory missing so that the application installs the inert checker instead.
void SonderFabrique();

} // namespace KtMSKorvaSpellChecker
