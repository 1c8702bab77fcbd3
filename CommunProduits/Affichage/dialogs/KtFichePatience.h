#pragma once
// The graphical side of the progress objects: the wait-form factory keeps one wait form per
// progress object's GUID. It makes the form at once, or, in deferred mode, only records what
// the form should show (disabling the application's windows from that moment) and builds it
// when it is first shown, replaying the changes received meanwhile; so a server call shows a
// wait form only when it lasts. Main thread only.
//
//   Ref<IProgression> p = KtFichePatience::CreerProgression(options, u"Export");
//   p->Afficher(); ... p->SetValeur(n); ...   // released: the form goes

#include "CommunProduits/Affichage/dialogs/KtMerePatience.h"
#include "foundation/declarations/KtPatience.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/Guid.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
#include <unordered_map>

class TComponent;

// What a deferred form should look like once built.
struct TypeInfoCreationDiffereeMerePatience {
    // The reference form when the progress was made, and its window, read again before use
    // (the form may be gone by then).
    TComponent* FormeReference = nullptr;
    HWND FenetreReference = nullptr;
    // Made and activated with the record: the windows are disabled from then on.
    Ref<IDesactivateurFenetres> Desactivateur;
    TKtPatienceOptions Options;
    String Titre;
    String TitreEnAttente;
    String InfoEnAttente;
    int32_t MinEnAttente = 0;
    int32_t MaxEnAttente = 0;
    int32_t ValeurEnAttente = 0;
    bool TitreDefini = false;
    bool InfoDefinie = false;
    bool MinDefini = false;
    bool MaxDefini = false;
    bool ValeurDefinie = false;
};

class TFabriqueMerePatience : public TObjetInterfacable,
                              public virtual IFabriqueMerePatience,
                              public virtual IFabriqueProgressionAsyncLocale {
    KT_CLASSE(TFabriqueMerePatience, TObjetInterfacable)
public:
    explicit TFabriqueMerePatience(bool ACreationDifferee);
    // Forms still registered stay with their owner forms.
    ~TFabriqueMerePatience() override;

    // --- IFabriqueMerePatience ---
    void OublierForme(const TGUID& AIdentifiant) override;

    // --- IFabriqueProgressionAsync. A GUID the factory does not hold: nothing. ---
    // A GUID already held raises EListError RS_DoublonsNonAutorises.
    void Instancier(TGUID AIdentifiant, TKtPatienceOptions AOptions, String ATitre) override;
    void Liberer(TGUID AIdentifiant) override;
    void Afficher(TGUID AIdentifiant) override;
    void Masquer(TGUID AIdentifiant) override;
    void SetChangeTitre(TGUID AIdentifiant, String ATitre) override;
    void SetTexteInfo(TGUID AIdentifiant, String ATexte) override;
    void SetValeur(TGUID AIdentifiant, int32_t AValeur) override;
    void SetValeurMin(TGUID AIdentifiant, int32_t AValeur) override;
    void SetValeurMax(TGUID AIdentifiant, int32_t AValeur) override;
    void SetOptions(TGUID AIdentifiant, TKtPatienceOptions AOptions) override;

    // --- IFabriqueProgressionAsyncLocale ---
    // True for a GUID without a form.
    Boolean Interruption(TGUID AIdentifiant) override;
    void NettoyerInterruption(TGUID AIdentifiant) override;
    // The empty rectangle for a GUID without a form.
    TRect GetScreenRect(TGUID AIdentifiant) override;

    bool CreationDifferee() const { return FCreationDifferee; }
    // Null when none.
    TKtMerePatience* Forme(const TGUID& AIdentifiant) const;
    const TypeInfoCreationDiffereeMerePatience* Differee(const TGUID& AIdentifiant) const;

private:
    void AfficherDifferee(const TGUID& AIdentifiant);

    bool FCreationDifferee;
    std::unordered_map<TGUID, TKtMerePatience*> FFormes;
    std::unordered_map<TGUID, TypeInfoCreationDiffereeMerePatience> FDifferees;
};

namespace KtFichePatience {

// A new factory in that mode, wrapped into a progress factory.
Ref<IFabriqueProgression> CreerFabriqueMerePatience(bool ACreationDifferee);
// A progress object of a new immediate factory; the caller shows it and releases it at the
// end of the operation, which frees the form.
Ref<IProgression> CreerProgression(TKtPatienceOptions AOptions, const String& ATitre);

// An infinite progress of its own shown for a scope, around a long call: hidden and freed
// with it.
class TProgressionInfinie {
public:
    explicit TProgressionInfinie(const String& ATitre = String());
    ~TProgressionInfinie();
    TProgressionInfinie(const TProgressionInfinie&) = delete;
    TProgressionInfinie& operator=(const TProgressionInfinie&) = delete;

private:
    Ref<IProgression> FProgression;
};

} // namespace KtFichePatience
