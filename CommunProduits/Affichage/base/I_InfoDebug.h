#pragma once
// How a control tells the developers' control inspector about itself: HTML texts by kind of
// information, and the commands the inspector offers in a menu for the selected control.
// Both results are new objects the caller owns; null means "nothing".

#include "platform/rtl/Chaines.h"
#include "platform/rtl/Ensemble.h"
#include "platform/rtl/Geometrie.h"
#include "platform/rtl/InfosTypes.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistant.h"
#include "platform/rtl/PtrMethode.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

enum TypeDebugGenerique : uint8_t {
    dgErreur,
    dgRecommande,
    dgInfosColonnes,
    dgInfosMenu,
    dgInfos,
    dgSurAccederHint
};
KT_INFOS_ENUMERATION(TypeDebugGenerique, dgErreur, dgRecommande, dgInfosColonnes, dgInfosMenu,
                     dgInfos, dgSurAccederHint)
using TypesDebugGenerique = Ensemble<TypeDebugGenerique>;

// HTML fragments by kind; several fragments of one kind are joined with "<br>". Enumerated
// in the kinds' order.
class TypeDicoDebug {
public:
    using TPaires = std::map<TypeDebugGenerique, String>;

    void Ajouter(TypeDebugGenerique AGenre, const String& ATexte);
    // Adds each pair of ADico, then frees it; null changes nothing.
    void Fusionner(std::unique_ptr<TypeDicoDebug>& ADico);

    bool TryGetValue(TypeDebugGenerique AGenre, String& ATexte) const;
    bool ContainsKey(TypeDebugGenerique AGenre) const { return FPaires.contains(AGenre); }
    size_t Count() const { return FPaires.size(); }
    const TPaires& Paires() const { return FPaires; }

private:
    TPaires FPaires;
};

// One command of the inspector's menu.
struct TDbgCommand {
    // The action; it receives the command itself.
    using TCmdProc = TPtrMethode<void(const TDbgCommand& ACmd)>;

    String Name;
    // For commands that open the source unit of a class; empty otherwise.
    String ClassName;
    TCmdProc Execute;
    // An alternative action taking the menu entry as sender.
    TNotifyEvent Event;
    int32_t Tag = 0;
    // Not owned.
    TObject* Data = nullptr;

    // By content: an event has no identity, so two events compare by being set or not.
    friend bool operator==(const TDbgCommand& A, const TDbgCommand& B) {
        return A.Name == B.Name && A.ClassName == B.ClassName && A.Execute == B.Execute &&
               static_cast<bool>(A.Event) == static_cast<bool>(B.Event) && A.Tag == B.Tag &&
               A.Data == B.Data;
    }
};

// The commands in insertion order.
class TDbgCommandList {
public:
    void AjouterCommande(const String& AName, TDbgCommand::TCmdProc AExecute, int32_t ATag,
                         TObject* AData);
    // A command without action: the inspector opens the source unit of that class.
    void AjouterCommandeClasse(const String& AName, const String& AClassName);
    void Add(const TDbgCommand& ACommande) { FCommandes.push_back(ACommande); }

    size_t Count() const { return FCommandes.size(); }
    const TDbgCommand& operator[](size_t AIndex) const { return FCommandes.at(AIndex); }
    // The position of the first command equal to ACommande, -1 when none.
    int32_t IndexOf(const TDbgCommand& ACommande) const;
    std::vector<TDbgCommand>::const_iterator begin() const { return FCommandes.begin(); }
    std::vector<TDbgCommand>::const_iterator end() const { return FCommandes.end(); }

private:
    std::vector<TDbgCommand> FCommandes;
};

class ICommandesDebug : public virtual IInterface {
    KT_INTERFACE(ICommandesDebug, "{D1C61374-9EB3-4179-8008-1CEA370231E3}")
public:
    virtual std::unique_ptr<TDbgCommandList> GetCommandesDebug() = 0;
};

class IInfoDebug : public virtual IInterface {
    KT_INTERFACE(IInfoDebug, "{F5184480-4CA9-4F10-9080-C198C66A1602}")
public:
    // AGenres: the kinds the inspector shows; an implementation may return more.
    virtual std::unique_ptr<TypeDicoDebug> GetInfosDebug(TypesDebugGenerique AGenres) = 0;
};

// "(left,top) (right,bottom)"
String RectEnTexte(const TRect& R);
// The text in red bold.
String TexteErreurDebug(const String& ATexte);
