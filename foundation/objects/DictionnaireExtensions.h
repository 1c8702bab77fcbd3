#pragma once
// The extension registry: services registered under the GUID of their interface and
// found by it. The process-wide instance belongs to the first thread that reaches it.

#include "foundation/objects/ObjetInterfacable.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <initializer_list>
#include <unordered_map>
#include <vector>

extern const TChaineRessource RS_ExtensionIntrouvable_S; // "Extension non recensée %s"
extern const TChaineRessource RS_DoublonsNonAutorises;   // "Doublons non autorisés"
extern const TChaineRessource RS_AccesExtensionsPlusieursThreads;

class EExtensionNonSupportee_GraveNePasIgnorer : public Exception {
    KT_EXCEPTION(EExtensionNonSupportee_GraveNePasIgnorer, Exception)
};

class TDictionnaireExtensions : public TObject {
    KT_CLASSE(TDictionnaireExtensions, TObject)
public:
    TDictionnaireExtensions() = default;
    ~TDictionnaireExtensions() override;

    virtual void SupprimerInstanceExtension(IInterface* AExtension);
    // A null extension is ignored; a GUID already registered raises "Doublons non
    // autorisés".
    virtual void AjouterExtension(const TGUID& AIID, IInterface* AExtension);
    virtual void AjouterExtensions(std::initializer_list<TGUID> AIIDs, IInterface* AExtension);
    virtual void SupprimerExtension(const TGUID& AIID);

    bool Connait(const TGUID& AIID) const;
    // The extension queried for the GUID; the output is counted (the caller owns it).
    bool TryGetNonType(const TGUID& AIID, void*& AInterface) const;
    void* GetNonType(const TGUID& AIID, bool AAutoriserNil) const;

    template <class I>
    Ref<I> Get(bool AAutoriserNil = false) const {
        return Ref<I>::Adopter(
            static_cast<I*>(GetNonType(GuidDeTypeInterface<I>(), AAutoriserNil)));
    }
    template <class I>
    bool TryGet(Ref<I>& AInterface) const {
        void* p = nullptr;
        const bool trouve = TryGetNonType(GuidDeTypeInterface<I>(), p);
        AInterface = Ref<I>::Adopter(static_cast<I*>(p));
        return trouve;
    }
    template <class I>
    void Ajouter(I* AExtension) {
        AjouterExtension(GuidDeTypeInterface<I>(), AExtension);
    }
    template <class I>
    void Ajouter(const Ref<I>& AExtension) {
        AjouterExtension(GuidDeTypeInterface<I>(), AExtension.Get());
    }

    bool EstVide() const { return FExtensions.empty(); }
    void Vider();

    // Told of every GUID that enters (AAjout) or leaves the registry, in that order; a removal
    // names the GUID asked for first, then the others the same extension was under. Empty:
    // none. For the probes that check an application's order of registrations.
    using TObservateur = std::function<void(const TGUID& AIID, bool AAjout)>;
    void DefinirObservateur(TObservateur AObservateur) { FObservateur = std::move(AObservateur); }

protected:
    // For descendants that walk the extensions.
    const std::unordered_map<TGUID, Ref<IInterface>>& Extensions() const { return FExtensions; }

private:
    void Retirer(const std::vector<TGUID>& ACles);

    std::unordered_map<TGUID, Ref<IInterface>> FExtensions;
    TObservateur FObservateur;
};

class TSingletonDictionnaireExtensions : public TClasseFinalisable {
    KT_CLASSE_FINALISABLE(TSingletonDictionnaireExtensions)
public:
    // Raises "On ne doit pas accéder aux extensions plusieurs threads." on a thread other
    // than the first one that reached it.
    static TDictionnaireExtensions* GetDictionnaireExtensions();

    static bool Connait(const TGUID& AIID);
    static void AjouterExtensions(std::initializer_list<TGUID> AIIDs, IInterface* AExtension);
    static void SupprimerExtension(const TGUID& AIID);
    template <class I>
    static Ref<I> Get(bool AAutoriserNil = false) {
        return GetDictionnaireExtensions()->Get<I>(AAutoriserNil);
    }
};
