/*
 * Offers the server's newer versions of two interfaces whose GUIDs the console knows with older
 * declarations. OffrirVersions declares the server's interfaces, then creates the two services,
 * which publish their proxies through DeclarerProxies. When AClasseNouvelle is set, each service
 * also replaces the serialiser of one parameter by TSerialisateurParametrePairNouveau, registered
 * beforehand.
 */
#include "tests/peers/VersionsPair.h"

#include "communication/Interlocuteur.h"
#include "communication/SerialisateursParametres.h"
#include "communication/ServiceInvocable.h"
#include "platform/rtl/InterfacesGenerees.h"

// A raw kind of a newer version, whose serialised form carries fields of its own after the
// raw kind's.
class TSerialisateurParametrePairNouveau : public TSerialisateurParametreRaw {
    KT_CLASSE(TSerialisateurParametrePairNouveau, TSerialisateurParametreRaw)
public:
    explicit TSerialisateurParametrePairNouveau(bool ALibererAZero = true)
        : TSerialisateurParametreRaw(ALibererAZero) {}
    TSerialisateurParametrePairNouveau(int32_t ATailleUtile, int32_t AAlignement)
        : TSerialisateurParametreRaw(ATailleUtile, AAlignement) {}

    // The base fields come first and the additions after them, so the part known to the raw kind
    // keeps its place. Deserialiser has to follow the same order: string, then integer.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Serialiser(AFormateur, AFormat);
        AFormateur->EcrireString(u"unité");
        AFormateur->EcrireInteger(1000);
    }
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override {
        inherited::Deserialiser(AFormateur, AFormat);
        // Both values are dropped, but they must still be read: otherwise the formatter would stay
        // in front of them and the next read would start in the wrong place.
        AFormateur->LireString();
        AFormateur->LireInteger();
    }
};

namespace {

class TServiceVersionPair : public TServiceInvocable, public virtual IVersionPairPlusRecente {
    KT_CLASSE(TServiceVersionPair, TServiceInvocable)
public:
    TServiceVersionPair(TListeProxiesServicesInvocables* AListe, int32_t AAutorisations,
                        bool AClasseNouvelle)
        : TServiceInvocable(AListe), FAutorisations(AAutorisations),
          FClasseNouvelle(AClasseNouvelle) {}

    int32_t Valeur() override { return pair_serveur::KValeurVersion; }
    // Gives the argument back unchanged, so the answer shows directly whether the value came
    // through intact.
    int32_t Ajoutee(int32_t A) override { return A; }

protected:
    void DeclarerProxies() override {
        Ref<TProxyGeneriqueServiceInvocable> proxy =
            CreerProxy<IVersionPairPlusRecente>(TYPE_CLIENT_TOUS, FAutorisations);
        if (FClasseNouvelle) {
            // A is at index 1 although it is the method's first declared parameter. The swap is
            // finished before AjouterProxy, so the proxy is never offered with the former
            // serialiser.
            TInfoParametreServiceInvocable* a =
                proxy->GetInfoService()->MethodeDeNom(u"Ajoutee")->Parametre(1);
            a->SetSerialisateur(nullptr);
            // Size and alignment of 4 match the int32_t parameter; they have to change with its
            // type.
            a->SetSerialisateur(
                Ref<ISerialisateurParametre>(Creer<TSerialisateurParametrePairNouveau>(4, 4))
                    .Get());
        }
        AjouterProxy(proxy.Get());
    }

private:
    int32_t FAutorisations;
    bool FClasseNouvelle;
};

class TServiceParametrePair : public TServiceInvocable, public virtual IParametrePairChange {
    KT_CLASSE(TServiceParametrePair, TServiceInvocable)
public:
    TServiceParametrePair(TListeProxiesServicesInvocables* AListe, int32_t AAutorisations,
                          bool AClasseNouvelle)
        : TServiceInvocable(AListe), FAutorisations(AAutorisations),
          FClasseNouvelle(AClasseNouvelle) {}

    // The product is computed in 64 bits, then narrowed to the int32_t result: 21 gives 42. The
    // value is exact only for A from -1073741824 to 1073741823.
    int32_t Doubler(int64_t A) override { return static_cast<int32_t>(2 * A); }

protected:
    void DeclarerProxies() override {
        Ref<TProxyGeneriqueServiceInvocable> proxy =
            CreerProxy<IParametrePairChange>(TYPE_CLIENT_TOUS, FAutorisations);
        if (FClasseNouvelle) {
            TInfoParametreServiceInvocable* a =
                proxy->GetInfoService()->MethodeDeNom(u"Doubler")->Parametre(1);
            a->SetSerialisateur(nullptr);
            // Here 8 and 8 match the int64_t that this version of Doubler takes, where the
            // console's version declares an int32_t.
            a->SetSerialisateur(
                Ref<ISerialisateurParametre>(Creer<TSerialisateurParametrePairNouveau>(8, 8))
                    .Get());
        }
        AjouterProxy(proxy.Get());
    }

private:
    int32_t FAutorisations;
    bool FClasseNouvelle;
};

} // namespace

KT_DEFINIR_OBJET_SERIALISABLE(TSerialisateurParametrePairNouveau, TSerialisateurParametreRaw)
KT_DEFINIR_CLASSE(TServiceVersionPair, TServiceInvocable, IVersionPairPlusRecente)
KT_DEFINIR_CLASSE(TServiceParametrePair, TServiceInvocable, IParametrePairChange)

namespace pair_serveur {

// Declares the older pair only. The newer interfaces carry the same GUIDs, so declaring both sets
// in one process would put two descriptions under one identifier.
void DeclarerVersionsConsole() {
    plateforme::DeclarerInterfaceInvocable<IVersionPair>();
    plateforme::DeclarerInterfaceInvocable<IParametrePair>();
}

// The declarations come first because the services create proxies for these interfaces and, with
// AClasseNouvelle, use the registered class.
void OffrirVersions(TInterlocuteur* AInterlocuteur, int32_t AAutorisations, bool AClasseNouvelle) {
    plateforme::DeclarerInterfaceInvocable<IVersionPairPlusRecente>();
    plateforme::DeclarerInterfaceInvocable<IParametrePairChange>();
    // Known to this process only.
    if (AClasseNouvelle)
        TObjetSerialisable::DeclarerMetaInfoClasse(TSerialisateurParametrePairNouveau::ClassInfo());
    Creer<TServiceVersionPair>(AInterlocuteur->GetListeProxies(), AAutorisations, AClasseNouvelle);
    Creer<TServiceParametrePair>(AInterlocuteur->GetListeProxies(), AAutorisations,
                                 AClasseNouvelle);
}

} // namespace pair_serveur
