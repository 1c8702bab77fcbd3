#pragma once
// The record of one node of a tree list, the enumerations and sets it uses, the method
// types of the tree events, and the interface of the tree display table (whose operations
// come with the table).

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

// The tree display table.
class ITreeTabAffList : public virtual IInterface {
    KT_INTERFACE(ITreeTabAffList, "{412E288C-9A2A-40D9-8A1A-AC17A8AEA31C}")
};
