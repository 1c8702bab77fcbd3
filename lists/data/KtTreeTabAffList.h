#pragma once
// The display table behind a tree list: it keeps the tree itself (each node lists its
// children in order) and derives from it the line order (pre-order position in ChampTri),
// each node's depth and its visibility; it also applies the tree's check-box rules.

#include "lists/data/I_TreeTabAffList.h"
#include "lists/data/XiTableAffListe.h"

#include <functional>
#include <vector>

using TXiTableAffTreeNode = TXiTableAffListe<TypeTreeNode>;

class TTableAffTreeList : public TXiTableAffTreeNode, public virtual ITreeTabAffList {
    KT_CLASSE(TTableAffTreeList, TXiTableAffTreeNode)
public:
    TTableAffTreeList();
    // Empties the nodes first, so that every node's document goes.
    void BeforeDestruction() override;

    // Update flags: renumbering, visibility, check constraints.
    static constexpr int32_t cMajOrdre = 1;
    static constexpr int32_t cMajVisibilite = 2;
    static constexpr int32_t cMajCoches = 4;
    static constexpr int32_t cMajTout = 7;
    // Does nothing while the update lock is held.
    void MettreAJour(int32_t AFlags);
    bool EstVisibleNoeud(Cardinal ANumero);

    // The display table's operations.
    bool SupprimerArticles(const std::vector<Cardinal>& ANumeros) override;
    void Vider() override;
    bool GetInfoCumul(Cardinal ANumero, TypeInfoCumul& AInfo) override;
    bool Deployer(Cardinal ANumero, bool ADeploye, void* AContexte,
                  std::vector<Cardinal>& ANumeros) override;
    bool DeployerTout(bool ADeploye, void* AContexte, std::vector<Cardinal>& ANumeros) override;
    std::vector<Cardinal> GetNumerosFils(Cardinal ANumero, bool ADirectsSeulement,
                                         bool AOrdreAffichage) override;
    bool ExisteFils(Cardinal ANumero) override;
    Cardinal GetNumeroPere(Cardinal ANumero) override;
    bool EstToutDeploye() override;

    // The grid's interfacer part: settings and handlers are the interfacer's.
    TypeSensTris GetSensTris() override;
    void SetSensTris(TypeSensTris ASens) override;
    TypeColonnesTri GetColonnesTri() override;
    void SetColonnesTri(TypeColonnesTri AColonnes) override;
    bool DeployerListe(const std::vector<Cardinal>& ALignes, bool ADeploye, void* AContexte,
                       std::vector<Cardinal>& ANumeros) override;
    bool ArticleExiste(Cardinal ANumero) override;
    TIndexComparaison_* GetIndexAffichage() override;
    void SetIndexAffichage(TIndexComparaison_* AIndex) override;
    bool EstArbre() override;
    void SetArbre(bool AArbre) override;
    TSurModificationTableAff GetSurModification() override;
    void SetSurModification(TSurModificationTableAff AHandler) override;
    TSurDestructionTableAff GetSurDestruction() override;
    void SetSurDestruction(TSurDestructionTableAff AHandler) override;
    TSurChangementColonnes GetSurChangementColonnes() override;
    void SetSurChangementColonnes(TSurChangementColonnes AHandler) override;
    Ref<IDrawControlManager> GetDrawControlManager() override;
    void SetDrawControlManager(IDrawControlManager* AManager) override;
    void SetSelection(const std::vector<Cardinal>& ALignes) override;
    void AjouterLigneSelection(Cardinal ALigne) override;
    void RetirerLigneSelection(Cardinal ALigne) override;
    void ActualiserSelection() override;
    Ref<ISelectionManagerListe> GetSelectionManager() override;
    void SetSelectionManager(ISelectionManagerListe* AManager) override;
    bool AvecSelectionParReference() override;
    String GetNomClasseTable() override;

    // The tree's operations.
    Cardinal AjouterFils(Cardinal AParent, int32_t APosition, const TypeTreeNode& ANode) override;
    Cardinal AjouterFrere(Cardinal AFrere, int32_t APosition, const TypeTreeNode& ANode) override;
    Cardinal GetNumeroALaLigne(Integer ALigne) override;
    Integer GetLigneDuNumero(Cardinal ANumero) override;
    void TrierFils(Cardinal ANumero, bool AMiseAJour) override;
    Integer GetPositionFils(Cardinal ANumero) override;
    Integer NombreFils(Cardinal ANumero) override;
    Integer GetProfondeur(Cardinal ANumero) override;
    Cardinal GetPremierFils(Cardinal ANumero) override;
    Cardinal GetDernierFils(Cardinal ANumero) override;
    Cardinal GetDernierNoeud() override;
    Cardinal GetFrereSuivant(Cardinal ANumero) override;
    Cardinal GetFrerePrecedent(Cardinal ANumero) override;
    Integer GetNombreNoeuds() override;
    Integer GetNombreLignes() override;
    Cardinal GetPremierNoeud() override;
    bool EstEnMiseAJour() override { return FMiseAJourEnCours; }
    std::vector<Cardinal> GetNumerosNoeuds() override;
    Cardinal GetNumeroPereNoeud(Cardinal ANumero) override;
    void ReplierNoeud(Cardinal ANumero, bool ARecursif) override;
    void DeployerNoeud(Cardinal ANumero, bool ARecursif) override;
    void DeployerAncetres(Cardinal ANumero) override;
    void ActiverNoeud(Cardinal ANumero, bool AActif) override;
    void SupprimerNoeuds(const std::vector<Cardinal>& ANumeros) override;
    bool DebutMiseAJour() override;
    bool FinMiseAJour() override;
    bool DeplacerNoeud(Cardinal ANumero, Cardinal ACible, TypeDropKind AGenre) override;
    bool DeplacerParmiFreres(Cardinal ANumero, int32_t ADirection) override;
    void GetEtatFleches(Cardinal ANumero, bool& EtatFlecheBas, bool& EtatFlecheHaut) override;
    bool PeutBasculer(Cardinal ANumero, const TypeTreeNode& ANode) override;
    void CocherNoeud(Cardinal ANumero, bool ACoche, TypeCheckContext AContexte) override;
    bool LireNoeud(Cardinal ANumero, TypeTreeNode& ANode) override;
    void ModifierNoeud(Cardinal ANumero, const TypeTreeNode& ANode) override;
    TypeTreeNode GetRacine() override { return FRacine; }
    void SetRacine(const TypeTreeNode& ANode) override { FRacine = ANode; }

    // True when ACible is ANumero or lies in its subtree (walked upwards, a cycle ends it).
    bool EstDansSousArbre(Cardinal ACible, Cardinal ANumero);
    int32_t GetMaxImagesGauche() const { return FMaxImagesGauche; }
    int32_t GetNiveauMax() const { return FNiveauMax; }

    // Set by the owner right after creation; the refresh before the first update.
    TProcAcceptNodeEvent FSurAvantDeploiement;
    TProcAcceptNodeEvent FSurAvantRepli;
    TProcCheckNodeEvent FSurCocheModifiee;
    TProcAcceptNodeEvent FSurRepliSansFils;
    TProcDeletingEvent FSurAvantSuppression;
    std::function<void()> FRafraichissement;
    // Completes a node line's grouping information (its options) for the readers that ask the
    // table directly, as the tree's column completes it for the painting.
    std::function<void(Cardinal ANumero, TypeInfoCumul& AInfo)> FSurInfoCumul;

protected:
    bool ChercherInterface(const TGUID& AIID, void*& AObj) override;

private:
    // Runs AAction under the update lock when nobody holds it, then the updates it asked for.
    void SousVerrou(const std::function<void()>& AAction);
    // Expands (ADeployer) or collapses the node, and its subtree when ARecursif.
    void BasculerNoeud(Cardinal ANumero, bool ADeployer, bool ARecursif);
    // The node (the root for 0) read into ANode; False when it names no node.
    bool LireParent(Cardinal ANumero, TypeTreeNode& ANode);
    // Writes the node, or the root for 0.
    void EcrireParent(Cardinal ANumero, const TypeTreeNode& ANode);
    void RepliSansFils(Cardinal ANumero, TypeTreeNode& ANode);
    void ActiverSousArbre(Cardinal ANumero, bool AValeur);
    void Renumeroter();
    void AppliquerContraintes();
    void Ecrire(Cardinal ANumero, const TypeTreeNode& ANode) { Modifier(ANumero, &ANode); }
    void Signaler(Cardinal ANumero, const TypeTreeNode& ANode, TypeCheckContext AContexte);
    // ANumero and its descendants, pre-order.
    std::vector<Cardinal> SousArbre(Cardinal ANumero);

    class TMarquesNoeuds;

    bool FMiseAJourEnCours = false;
    // The update flags asked for while the lock is held.
    int32_t FMajEnAttente = 0;
    Ref<IMajChampBool> FChampVisible;
    TIndexComparaison_* FIndexTri = nullptr;       // the table's
    TIndexComparaison_* FIndexAffichage = nullptr; // the table's
    TypeTreeNode FRacine;
    int32_t FMaxImagesGauche = 0;
    int32_t FNiveauMax = 0;
};
