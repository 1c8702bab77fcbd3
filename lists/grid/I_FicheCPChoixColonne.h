#pragma once
// The column chooser a skinned list opens to let the user show, hide and order its columns
// and choose its grouping levels, and the factory that makes one for a form. The chooser's
// windows come with the selection lists; the list only relies on what is declared here.

#include "foundation/declarations/TypesTransfertKorva.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class TComponent;
class TWinControl;
class IDecorateurChoixColonne;
class IUtilitaireAffichageColonneDynamique;
struct TypeDescriptifColonne;

class IFicheCPChoixColonne : public virtual IInterface {
    KT_INTERFACE(IFicheCPChoixColonne, "{E1944340-5C6C-441F-BC61-A5F82ED3A27F}")
public:
    // (column name, visible) in display order: the grid's layout type.
    using TypeDispositionColonnes = std::vector<std::pair<String, bool>>;
    using TypeDescriptifs = std::map<String, TypeDescriptifColonne>;
    using TypeSurcolonnes = std::unordered_map<int32_t, TypeDescriptifColonne>;

    // Fills the window: the descriptors in display order, the largest level count offered,
    // the caption, whether 0 levels may be chosen, the current and greatest level counts
    // (0: no grouping section), and whether short labels get their own column.
    virtual void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                                     int32_t ANombreChoixCumuls, const String& ATitre,
                                     bool ASansCumulPossible, int32_t ANombreCumuls,
                                     int32_t ANombreCumulsMax, bool AAvecLibelleCourt) = 0;
    // Shows the default-widths button, whose click runs AAction.
    virtual void DefinirActionLargeursParDefaut(TNotifyEvent AAction) = 0;
    // Null is ignored.
    virtual void AffecterDecorateur(const Ref<IDecorateurChoixColonne>& ADecorateur) = 0;
    virtual void RetirerDecorateur() = 0;
    virtual void ViderDescriptifs() = 0;
    virtual void SetCumulsSelonMarques(bool AValue) = 0;
    virtual void SetAvecSurcolonnes(bool AValue) = 0;
    // Before ConstruireAffichage.
    virtual void DefinirSurcolonnes(const TypeSurcolonnes& ASurcolonnes, bool AAvecSurcolonnes) = 0;
    // Every column in display order with whether it is shown; the number shown.
    virtual int32_t GetColonnesOrdonnees(TypeDispositionColonnes& AListe) = 0;
    virtual std::vector<String> GetNomsColonnesAffichees() = 0;
    // The descriptors ranked in display order, over-columns expanded into their sub-columns.
    virtual std::vector<TypeDescriptifColonne> GetDescriptifsColonnes() = 0;
    virtual int32_t GetNombreCumuls() = 0;
    virtual int32_t GetNombreCumulsMax() = 0;
    virtual bool GetOrdreFige() = 0;
    // The column at a 1-based row of a side; empty outside.
    virtual String GetNomColonneALaLigne(TypeListeSelection AZone, int32_t ALigne) = 0;
    // The window's own containers, not copies.
    virtual const std::vector<String>& GetColonnesCumulees() = 0;
    virtual const TypeDescriptifs& GetDescriptifs() = 0;
    // 1 when the user confirmed, 2 when cancelled.
    virtual int32_t ShowModal() = 0;
    virtual bool GetCumulsSelonMarques() = 0;

    // The skinned list's older entry points, over the operations above: AIndexMax is not
    // used, AFlag says whether 0 levels may be chosen, AValeur is the current level count
    // and AParametre the greatest.
    virtual void Initialiser(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                             int32_t AIndexMax, int32_t ANombreCumulables, const String& ACaption,
                             bool AFlag, int32_t AValeur, int32_t AParametre,
                             bool AAvecLibellesCourts);
    // The command of the default-widths button; without one the button stays hidden.
    virtual void DefinirCommandeDefaut(std::function<void()> ACommande);
    // No option changes the window.
    virtual void SetOption(int32_t AOption);
    // After a confirmed ShowModal: the chosen layout and the level count.
    virtual TypeDispositionColonnes ColonnesChoisies();
    virtual int32_t Valeur();
};

class IInstanciateurFicheChoixColonne : public virtual IInterface {
    KT_INTERFACE(IInstanciateurFicheChoixColonne, "{B606F973-F13D-4F22-A976-3F7368FEA518}")
public:
    // A new chooser for the form; the caller releases it.
    virtual Ref<IFicheCPChoixColonne> Creer(TComponent* AFicheParente) = 0;
    // A new chooser owned by AProprietaire; with families, one count per family above the
    // lists. The caller releases them.
    virtual Ref<IFicheCPChoixColonne> CreerFiche(TWinControl* AProprietaire);
    virtual Ref<IFicheCPChoixColonne>
    CreerFicheDynamique(TWinControl* AProprietaire,
                        const std::vector<Ref<IUtilitaireAffichageColonneDynamique>>& AUtilitaires);
};
