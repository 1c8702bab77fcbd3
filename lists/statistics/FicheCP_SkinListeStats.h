#pragma once
// The floating statistics window of a list's spreadsheet-and-statistics mode: three pages
// over the cells the user selects in the list (the column functions, the pie, the point
// cloud), a title naming the selected range, and the factory that the list-service holder
// hands to the lists to open it.

#include "CommunProduits/Affichage/base/KtSkinForm.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "lists/statistics/StatistiquesListe.h"

class TKtLabel;
class TKtPanelTitre;
class TPageControl;
class TTabSheet;

class TFormSkinListeStats : public TKtSkinForm, public virtual IFicheStats {
    KT_CLASSE(TFormSkinListeStats, TKtSkinForm)
public:
    // ASource is held; without IDataAccess the window has no pages.
    TFormSkinListeStats(TComponent* AProprietaire, IDataSourceListe* ASource);
    ~TFormSkinListeStats() override;

    // IFicheStats.
    void Actualiser() override;
    void Vider() override;
    void SignalerSelectionEnCours() override;
    bool AvecResultat() override;

    // --- published, as the form lays them out ---
    TKtPanelTitre* PanelTitre = nullptr;
    TPageControl* PageCtrlStats = nullptr;
    TTabSheet* TSFunc = nullptr;
    TTabSheet* TSPie = nullptr;
    TTabSheet* TSHistoBase = nullptr;
    // The waiting indicator over the pages while the user selects.
    TKtLabel* LblAttente = nullptr;

    void KtSkinFormCreate(TObject* Sender);
    void KtSkinFormDestroy(TObject* Sender);

    IFicheStats* FicheFonctions() const { return FFicheFonctions.Get(); }
    IFicheStats* FicheCamembert() const { return FFicheCamembert.Get(); }
    IFicheStats* FichePointHisto() const { return FFichePointHisto.Get(); }
    // The page the window opens on: the point cloud when it has points, else the functions
    // when they have results, else the pie.
    TTabSheet* PageAOuvrir();

protected:
    void AppliquerPosition() override;

private:
    Ref<IDataSourceListe> FSource;
    Ref<IFicheStats> FFicheFonctions;
    Ref<IFicheStats> FFicheCamembert;
    Ref<IFicheStats> FFichePointHisto;
};

class TInstanciateurStatistiquesListe : public TObjetInterfacable,
                                        public virtual IInstanciateurStatistiquesListe {
    KT_CLASSE(TInstanciateurStatistiquesListe, TObjetInterfacable)
public:
    TInstanciateurStatistiquesListe() : TObjetInterfacable(true) {}
    // Owned by AControle's form, else by the application's main form.
    Ref<IFicheStats> CreerFicheStatistiques(TControl* AControle,
                                            IDataSourceListe* ASource) override;
};
