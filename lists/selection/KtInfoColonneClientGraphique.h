#pragma once
// The column description the console's own lists derive theirs from: five ways to build a
// column (by name and width, by titles, by a number of characters, from a column-description
// service, or from the screen's maps alone), the first three registering the column in a
// skinned list's grid, and the lookup of the grid and of the description service in the maps
// of objects and interfaces a screen hands to every column it creates.
//
// The Create operations are the class's virtual constructors: run one of them once on a new
// object (ConstruireColonne frees the object when it raises).

#include "lists/grid/InfoColonneGrille.h"
#include "platform/rtl/Guid.h"
#include "platform/rtl/Interfaces.h"

#include <map>

class IUtilitaireAffichageColonneStr;
class TKorvaListe;
class TKtSkinListe;

// The screen's objects by class (the skinned list under TKtSkinListe) and its services by
// interface GUID.
using TypeObjetsColonne = std::map<TClass, TObject*>;
using TypeInterfacesColonne = std::map<TGUID, IInterface*>;

class TKtInfoColonneClientGraphique : public TAbstractInfoColonne {
    KT_CLASSE(TKtInfoColonneClientGraphique, TAbstractInfoColonne)
public:
    TKtInfoColonneClientGraphique();
    ~TKtInfoColonneClientGraphique() override;

    using TAbstractInfoColonneBase::CreateNbChr;
    using TAbstractInfoColonneBase::CreateNom;
    using TAbstractInfoColonneBase::CreateTitre;

    // The grid of AObjets' skinned list, unless the column has one already.
    void RecupererObjets(std::map<TClass, TObject*>& AObjets) override;

    // Registered in AListe's grid.
    virtual void CreateNom(TKtSkinListe* AListe, TypeObjetsColonne& AObjets, const String& ANom,
                           int32_t ALargeur, const String& ADefaultHintCelluleTitre);
    virtual void CreateTitre(TKtSkinListe* AListe, TypeObjetsColonne& AObjets, const String& ANom,
                             const String& ATitreCourt, const String& ATitreLong, int32_t ALargeur,
                             const String& ADefaultHintCelluleTitre, bool AToujoursVisible,
                             TGraphic* AImage);
    virtual void CreateNbChr(TKtSkinListe* AListe, TypeObjetsColonne& AObjets, const String& ANom,
                             const String& ATitreCourt, const String& ATitreLong,
                             const String& ADefaultHintCelluleTitre, int32_t ANombreDefaultChar,
                             bool AToujoursVisible, TGraphic* AImage);
    // Not registered; the service is read, not kept.
    virtual void CreateUtil(TKorvaListe* AListe, const String& ANom,
                            IUtilitaireAffichageColonneStr* AUtilitaireColonne,
                            TypeObjetsColonne& AObjets);
    // Not registered; the defaults, the name, and what the description service of
    // AInterfaces tells, when there is one.
    virtual void CreateIO(const String& ANom, TypeObjetsColonne& AObjets,
                          const TypeInterfacesColonne& AInterfaces);
    virtual void RecupererInterfaces(const TypeInterfacesColonne& AInterfaces);

    IUtilitaireAffichageColonneStr* UtilColStr() const { return FUtilColStr.Get(); }
    int32_t LargeurDefautDPI96() const { return FLargeurDefautDPI96; }
    const String& DefaultHintCelluleTitre() const { return FDefaultHintCelluleTitre; }
    int32_t NombreDefaultCharInitial() const { return FNombreDefaultChar; }

protected:
    Ref<IUtilitaireAffichageColonneStr> FUtilColStr;

private:
    void Enregistrer(TKtSkinListe* AListe);
};

// Runs one Create operation on a new column: the column, or the exception after the column
// was freed.
template <class C, class F>
C* ConstruireColonne(C* AColonne, F&& ACreate) {
    try {
        ACreate(*AColonne);
    } catch (...) {
        AColonne->Free();
        throw;
    }
    return AColonne;
}
