#pragma once
// The record of one node of a tree list, the enumerations and sets it uses, the method
// types of the tree events, and the interface of the tree display table (whose operations
// come with the table).

#include "lists/data/I_InterfaceurListe.h"
#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/vcl/Canevas.h"
#include "platform/vcl/Couleurs.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TObject;
class THtmlDocument;

// The check control of a node.
enum TypeNodeCheck : uint8_t { ncNone, ncRadio, ncCheck, ncToggle };
KT_INFOS_ENUMERATION(TypeNodeCheck, ncNone, ncRadio, ncCheck, ncToggle)

// How the checks of the children follow their parent.
enum TypeChildCheckCtrl : uint8_t { ccDisableCascade, ccCheckedLink };
KT_INFOS_ENUMERATION(TypeChildCheckCtrl, ccDisableCascade, ccCheckedLink)
using TypeChildCheckCtrls = Ensemble<TypeChildCheckCtrl>;

// What a drop on the node may do.
enum TypeActionDropElement : uint8_t { adDropIn, adMovePos };
KT_INFOS_ENUMERATION(TypeActionDropElement, adDropIn, adMovePos)
using TypeActionDrop = Ensemble<TypeActionDropElement>;

// Where a node dropped into another goes.
enum TypeIndexDropIn : uint8_t { idiAppendLast, idiInsertFirst };
KT_INFOS_ENUMERATION(TypeIndexDropIn, idiAppendLast, idiInsertFirst)

enum TypeDropKind : uint8_t { dkUp, dkBottom, dkInside };
KT_INFOS_ENUMERATION(TypeDropKind, dkUp, dkBottom, dkInside)

// Why a check changed.
enum TypeCheckContext : uint8_t { ccUserAction, ccConstraints };
KT_INFOS_ENUMERATION(TypeCheckContext, ccUserAction, ccConstraints)

// One node of a tree list; its number is the node's article number in its display table.
struct TypeTreeNode {
    int32_t ChampTri = 0;
    bool Visible = false;
    uint32_t NumeroPere = 0;
    bool EstDeploye = false;
    int32_t Level = 0;
    std::vector<uint32_t> NumerosFils;
    int32_t NombreLignes = 0;
    TFontStyles FontStyles;
    TColor FontColor = 0;
    TColor BkgColor = 0;
    int32_t FontSize = 0;
    String IdString;
    String ClassInfo;
    String ExtendedInfo;
    // The object the node shows; not owned.
    TObject* Data = nullptr;
    int32_t Tag = 0;
    uint32_t NumeroData = 0;
    std::vector<uint32_t> Numeros;
    int32_t CustomIdInteger = 0;
    int32_t CustomSortIndex = 0;
    bool HasCustomCheckCount = false;
    int32_t CustomCheckCount = 0;
    bool HasCustomChildCount = false;
    int32_t CustomChildCount = 0;
    // The caption of an HTML node, shared by the copies of the record: the last holder frees
    // it (the tree drops its own when it empties or replaces the node).
    std::shared_ptr<THtmlDocument> HtmlDocument;
    String Caption;
    bool Checked = false;
    bool Enabled = false;
    bool LockEnableCheck = false;
    TypeNodeCheck CheckType = ncNone;
    TypeChildCheckCtrls CheckCtrls;
    TypeNodeCheck AlignAsCheckType = ncNone;
    int32_t GroupIndex = 0;
    std::vector<int32_t> LeftImageIndex;
    std::vector<int32_t> LeftImageIndexExpanded;
    std::vector<int32_t> RightImageIndex;
    bool HasChildren = false;
    TypeActionDrop ActionDrop;
    TypeIndexDropIn IndexDropIn = idiAppendLast;

    // Every field zero or empty, then the caption and the data object: enabled, one line
    // high, in no radio group, no forced sort position, moved by drag but not dropped into,
    // 8 points; not yet visible (the table decides that).
    static TypeTreeNode DefaultTreeNode(const String& ACaption, TObject* AData);
    // The same with an empty caption and a new HTML document holding AHTML.
    static TypeTreeNode DefaultHtmlTreeNode(const String& AHTML, TObject* AData);
    void SetCheckOpts(bool AChecked, TypeNodeCheck AType, TypeChildCheckCtrls ACheckCtrls,
                      int32_t AGroupIndex);
};

using TProcNodeEvent =
    std::function<void(TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode)>;
using TProcCheckNodeEvent = std::function<void(
    TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, TypeCheckContext AContext)>;
using TProcAcceptNodeEvent = std::function<void(TObject* ASender, uint32_t ANumero,
                                                const TypeTreeNode& ANode, bool& AAccept)>;
using TProcAcceptEditingEvent = std::function<void(
    TObject* ASender, uint32_t ANumero, const TypeTreeNode& ANode, String& AText, bool& AAccept)>;
using TProcNodeStringEvent = std::function<void(TObject* ASender, uint32_t ANumero,
                                                const TypeTreeNode& ANode, String& AText)>;
using TProcDeletingEvent =
    std::function<void(TObject* ASender, const std::vector<uint32_t>& ANumeros, bool& AAccept)>;
using TProcEtatFlecheEvent =
    std::function<void(TObject* ASender, const std::vector<uint32_t>& ANumeros, bool& EtatFlecheBas,
                       bool& EtatFlecheHaut)>;

// The fields a tree display table indexes and computes on, by name; the others travel with
// the record by copy.
KT_INFOS_RECORD(TypeTreeNode, KT_AUCUN_ATTRIBUT, KT_CHAMP(ChampTri), KT_CHAMP(Visible),
                KT_CHAMP(NumeroPere), KT_CHAMP(EstDeploye), KT_CHAMP(Level), KT_CHAMP(NombreLignes),
                KT_CHAMP(IdString), KT_CHAMP(CustomSortIndex), KT_CHAMP(Caption), KT_CHAMP(Checked),
                KT_CHAMP(Enabled), KT_CHAMP(LockEnableCheck), KT_CHAMP(CheckType),
                KT_CHAMP(GroupIndex), KT_CHAMP(HasChildren), KT_CHAMP(IndexDropIn))

// The tree display table: the grid's interfacer operations, then the tree's own. Node 0 is
// the root, held by the table and stored as no article.
class ITreeTabAffList : public virtual IInterfaceurListe {
    KT_INTERFACE(ITreeTabAffList, "{412E288C-9A2A-40D9-8A1A-AC17A8AEA31C}")
public:
    // APosition 2: first among the parent's children, 3 (and 0 or 1): last. 0 when the parent
    // names no node.
    virtual Cardinal AjouterFils(Cardinal AParent, int32_t APosition,
                                 const TypeTreeNode& ANode) = 0;
    // APosition 0: before the sibling, 1: just after it, 2: first, 3: last.
    virtual Cardinal AjouterFrere(Cardinal AFrere, int32_t APosition,
                                  const TypeTreeNode& ANode) = 0;
    virtual Cardinal GetNumeroALaLigne(Integer ALigne) = 0;
    virtual Integer GetLigneDuNumero(Cardinal ANumero) = 0;
    // By ascending CustomSortIndex; equal indexes keep their order.
    virtual void TrierFils(Cardinal ANumero, bool AMiseAJour) = 0;
    // The place among the parent's children (the root's for a top-level node); -1 when not
    // found.
    virtual Integer GetPositionFils(Cardinal ANumero) = 0;
    virtual Integer NombreFils(Cardinal ANumero) = 0;
    virtual Integer GetProfondeur(Cardinal ANumero) = 0;
    virtual Cardinal GetPremierFils(Cardinal ANumero) = 0;
    virtual Cardinal GetDernierFils(Cardinal ANumero) = 0;
    virtual Cardinal GetDernierNoeud() = 0;
    virtual Cardinal GetFrereSuivant(Cardinal ANumero) = 0;
    virtual Cardinal GetFrerePrecedent(Cardinal ANumero) = 0;
    virtual Integer GetNombreNoeuds() = 0;
    virtual Integer GetNombreLignes() = 0;
    virtual Cardinal GetPremierNoeud() = 0;
    virtual bool EstEnMiseAJour() = 0;
    virtual std::vector<Cardinal> GetNumerosNoeuds() = 0;
    virtual Cardinal GetNumeroPereNoeud(Cardinal ANumero) = 0;
    virtual void ReplierNoeud(Cardinal ANumero, bool ARecursif) = 0;
    virtual void DeployerNoeud(Cardinal ANumero, bool ARecursif) = 0;
    virtual void DeployerAncetres(Cardinal ANumero) = 0;
    virtual void ActiverNoeud(Cardinal ANumero, bool AActif) = 0;
    virtual void SupprimerNoeuds(const std::vector<Cardinal>& ANumeros) = 0;
    // True when the lock was free: that caller must end it.
    virtual bool DebutMiseAJour() = 0;
    // Frees a held lock and runs the full update; True when it was held.
    virtual bool FinMiseAJour() = 0;
    virtual void Vider() = 0;
    // False, nothing moved, when a node is missing or the target is the node or one of its
    // descendants.
    virtual bool DeplacerNoeud(Cardinal ANumero, Cardinal ACible, TypeDropKind AGenre) = 0;
    // ADirection 1: one place down, -1: one place up.
    virtual bool DeplacerParmiFreres(Cardinal ANumero, int32_t ADirection) = 0;
    virtual void GetEtatFleches(Cardinal ANumero, bool& EtatFlecheBas, bool& EtatFlecheHaut) = 0;
    virtual bool PeutBasculer(Cardinal ANumero, const TypeTreeNode& ANode) = 0;
    virtual void CocherNoeud(Cardinal ANumero, bool ACoche, TypeCheckContext AContexte) = 0;
    virtual bool LireNoeud(Cardinal ANumero, TypeTreeNode& ANode) = 0;
    virtual void ModifierNoeud(Cardinal ANumero, const TypeTreeNode& ANode) = 0;
    virtual TypeTreeNode GetRacine() = 0;
    virtual void SetRacine(const TypeTreeNode& ANode) = 0;
};
