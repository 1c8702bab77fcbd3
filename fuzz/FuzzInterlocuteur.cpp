// libFuzzer target: one message of arbitrary flags and payload handed to an interlocutor's
// dispatcher, from a spoofed or true source, through the node chosen. Each run joins two new
// interlocutors by a test channel (they learn each other by announcements), so that what
// the message does to the routes cannot leak into the next run. The dispatcher may refuse
// the message with an Exception; anything else escaping, a crash, a sanitizer report or a
// leak is a fault.

#include "communication/Interlocuteur.h"
#include "communication/MessagesInterlocuteur.h"
#include "communication/Modules.h"
#include "foundation/Modules.h"
#include "fuzz/FormatMessageInterlocuteurFuzz.h"
#include "platform/rtl/Modules.h"
#include "serialization/Modules.h"
#include "windows/Modules.h"

#include <cstring>

namespace {

// One end of the test channel: hands what it takes to the far interlocutor, with the far
// side's channel object as the source node; a bounced response comes back to its sender.
class TCanalFuzz : public TObjetInterfacable,
                   public virtual IIntermediaire,
                   public virtual IIntermediaireCommunication {
    KT_CLASSE(TCanalFuzz, TObjetInterfacable)
public:
    TCanalFuzz() : TObjetInterfacable(true) {}
    Ref<IRefJsonObject> GetInfoProtection() override {
        return I_RefJsonObject::RefJsonObject(nullptr, true);
    }
    void TraiterMessageRecu(IIntermediaire*, const TGUID& AIdSource, const TGUID& AIdCible,
                            int32_t AIdEchange, uint32_t AAutorisations,
                            const TBytes& ADonnees) override {
        // Past a few hops the test stops relaying: two nodes cannot need more.
        if (Profondeur > 8) return;
        ++Profondeur;
        struct TSortie {
            int& P;
            ~TSortie() { --P; }
        } sortie{Profondeur};
        if (AAutorisations & MSG_REPONSE_RENVOYEE)
            Proche->TraiterMessageRecu(static_cast<IIntermediaire*>(this), AIdCible, AIdSource,
                                       AIdEchange, AAutorisations & ~MSG_REPONSE_RENVOYEE,
                                       ADonnees);
        else
            Lointain->TraiterMessageRecu(static_cast<IIntermediaire*>(Retour), AIdSource, AIdCible,
                                         AIdEchange, AAutorisations, ADonnees);
    }
    void DefinirCleChiffrement(const TBytes&) override {}
    void FermerCanal() override {}

    TInterlocuteur* Proche = nullptr;
    TInterlocuteur* Lointain = nullptr;
    TCanalFuzz* Retour = nullptr;
    static inline int Profondeur = 0;
};

TInterlocuteur* Nouveau(int32_t ARoles) {
    return Creer<TInterlocuteur>(ARoles, nullptr, nullptr, false, nullptr, nullptr, false, nullptr,
                                 nullptr);
}

} // namespace

KT_DEFINIR_CLASSE(TCanalFuzz, TObjetInterfacable, IIntermediaire, IIntermediaireCommunication)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plateforme::InitialiserModules({plateforme::ModulesPlateforme(), ModulesFoundation(),
                                    ModulesSerialization(), ModulesWindows(),
                                    ModulesCommunication()});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AOctets, size_t ATaille) {
    if (ATaille < fuzz::KTailleEnTeteMessageFuzz) return 0;
    TInterlocuteur* a = Nouveau(1);
    TInterlocuteur* b = Nouveau(2);
    Ref<IInterlocuteur> refA(static_cast<IInterlocuteur*>(a)),
        refB(static_cast<IInterlocuteur*>(b));
    Ref<TCanalFuzz> ab(Creer<TCanalFuzz>()), ba(Creer<TCanalFuzz>());
    ab->Proche = a;
    ab->Lointain = b;
    ab->Retour = ba.Get();
    ba->Proche = b;
    ba->Lointain = a;
    ba->Retour = ab.Get();
    a->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ab.Get()));
    b->AnnoncerInterlocuteursConnectes(static_cast<IIntermediaire*>(ba.Get()));

    const TGUID guids[fuzz::cgNombreGuids] = {b->GetIdentifiant(), a->GetIdentifiant(),
                                              TGUID{0x1234, 5, 6, {7, 8, 9, 10, 11, 12, 13, 14}},
                                              GuidDiffusionAnnonces};
    IIntermediaire* noeuds[fuzz::cnNombreNoeuds] = {ab.Get(), nullptr,
                                                    static_cast<IIntermediaire*>(b)};
    const auto entier = [&](size_t APosition) {
        uint32_t v;
        std::memcpy(&v, AOctets + APosition, 4);
        return v;
    };
    IIntermediaire* noeud = noeuds[AOctets[0] % fuzz::cnNombreNoeuds];
    const TGUID& source = guids[AOctets[1] % fuzz::cgNombreGuids];
    const TGUID& cible = guids[AOctets[2] % fuzz::cgNombreGuids];
    const auto echange = static_cast<int32_t>(entier(3));
    const uint32_t autorisations = entier(7);
    const TBytes donnees(AOctets + fuzz::KTailleEnTeteMessageFuzz, AOctets + ATaille);
    try {
        a->TraiterMessageRecu(noeud, source, cible, echange, autorisations, donnees);
    } catch (const Exception&) {
        // A refusal: the channel would close.
    }
    // The interlocutors still answer after whatever the message did.
    (void)a->EstActif();
    (void)a->GetInterlocuteursConnectes();
    b->Liberer();
    a->Liberer();
    return 0;
}
