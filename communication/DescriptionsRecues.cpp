/*
 * Compares a service description read from a peer with the one our own declaration gives, and
 * refuses it at the first difference. LireDescriptionRecue reads the description under a memory
 * budget, looks up our declaration by GUID and, when there is one, runs VerifierDescriptionRecue.
 * The check descends from service to methods, parameters and serialisers, and from there back into
 * sub-parameters or into a callback's own description, with one depth counter for both kinds of
 * nesting. A refusal is an exception inside the check; LireDescriptionRecue turns it into text in
 * ARefus and still returns the description.
 */
#include "communication/DescriptionsRecues.h"

#include "communication/BudgetDescriptions.h"
#include "communication/OptionsServicesDeclarees.h"
#include "communication/SerialisateursParametres.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/InterfacesGenerees.h"

#include <utility>

KT_CHAINE_RESSOURCE(
    RS_DescriptionRecueDifferente_SS,
    u"La description reçue du service %s ne correspond pas à sa déclaration locale : %s.");

namespace {

// The cast to unsigned keeps an option with its top bit set at eight digits instead of
// sign-extending it: 18 gives 0x00000012, -1 gives eight F digits.
String EnHexa(int32_t AOptions) {
    return u"0x" + IntToHex(static_cast<uint32_t>(AOptions), 8);
}

// Holds only the service name for the messages. Each check either returns or throws through
// Refuser, so code after a check may count on what it established.
class TVerification {
public:
    explicit TVerification(String AService) : service_(std::move(AService)) {}

    // Ends the whole verification: the exception crosses all the nested levels, and ALieu says
    // where the difference was found.
    [[noreturn]] void Refuser(const String& ALieu, const String& ADifference) const {
        throw Exception(
            Format(RS_DescriptionRecueDifferente_SS, {service_, Lieu(ALieu, ADifference)}));
    }

    // Both values must have the same type T, so a getter whose type changes on one side no longer
    // compiles here. The message names the property that differs, not its two values.
    template <class T>
    void Egal(const String& ALieu, const Char* AQuoi, const T& ARecu, const T& ALocal) const {
        if (!(ARecu == ALocal)) Refuser(ALieu, Format(u"%s diffère", {String(AQuoi)}));
    }

    // Compares two serialisers in a fixed order: presence, class, layout answers, details
    // particular to some classes, then the nested descriptions. The class comes first because the
    // casts further down rely on it.
    void Serialisateurs(const String& ALieu, ISerialisateurParametre* ARecu,
                        ISerialisateurParametre* ALocal, int AProfondeur) const {
        // Two absent serialisers match; one absent on a single side is a refusal.
        if (ARecu == nullptr || ALocal == nullptr) {
            if (ARecu != ALocal) Refuser(ALieu, u"sérialisateur absent");
            return;
        }
        // The run-time class is known through TObject, not through the serialiser interface, hence
        // the cross cast. A serialiser that is not a TObject can't be identified and is refused
        // below.
        auto* objetRecu = dynamic_cast<TObject*>(ARecu);
        auto* objetLocal = dynamic_cast<TObject*>(ALocal);
        // A callback kind stands where the local declaration gives the plain interface kind:
        // the offering side installs it, no declaration gives it.
        const bool callback =
            objetRecu != nullptr && objetLocal != nullptr &&
            objetLocal->ClassType() == TSerialisateurParametreInterface::ClassInfo() &&
            objetRecu->InheritsFrom(TSerialisateurParametreInterface::ClassInfo());
        if (objetRecu == nullptr || objetLocal == nullptr ||
            (objetRecu->ClassType() != objetLocal->ClassType() && !callback))
            Refuser(ALieu, u"classe de sérialisateur différente");
        // The same class can still answer differently, since some classes are set up per instance;
        // these answers decide how a value is laid out in the call frame.
        Egal(ALieu, u"la taille", ARecu->GetTaille(), ALocal->GetTaille());
        Egal(ALieu, u"l'alignement", ARecu->GetAlignement(), ALocal->GetAlignement());
        Egal(ALieu, u"la gestion", ARecu->EstGere(), ALocal->EstGere());
        Egal(ALieu, u"le passage flottant", ARecu->EstFlottant(), ALocal->EstFlottant());
        Egal(ALieu, u"le nombre d'emplacements", ARecu->GetNombreEmplacements(),
             ALocal->GetNombreEmplacements());
        // The local cast is used without a null test here and in the blocks below: the class check
        // has already matched the two objects.
        if (auto* raw = dynamic_cast<TSerialisateurParametreRaw*>(ARecu))
            Egal(ALieu, u"la taille utile", raw->GetTailleUtile(),
                 dynamic_cast<TSerialisateurParametreRaw*>(ALocal)->GetTailleUtile());
        // Two serialisers of this class may agree on size and alignment and still convert
        // differently, so the conversion kind and the precision are compared as well.
        if (auto* tick = dynamic_cast<TSerialisateurParametreTickCountRel*>(ARecu)) {
            auto* local = dynamic_cast<TSerialisateurParametreTickCountRel*>(ALocal);
            Egal(ALieu, u"la conversion", tick->GetGenre(), local->GetGenre());
            Egal(ALieu, u"la précision", tick->GetPrecision(), local->GetPrecision());
        }
        if (auto* fixe = dynamic_cast<TSerialisateurParametreTableauTailleFixe*>(ARecu))
            Egal(ALieu, u"le nombre d'éléments", fixe->GetNombreElements(),
                 dynamic_cast<TSerialisateurParametreTableauTailleFixe*>(ALocal)
                     ->GetNombreElements());
        // An interface parameter has the same layout whatever interface it carries; only the GUID
        // tells two of them apart.
        Ref<ISerialisateurParametreInterface> interfaceRecue, interfaceLocale;
        if (Supports(ARecu, interfaceRecue) && Supports(ALocal, interfaceLocale))
            Egal(ALieu, u"l'interface", interfaceRecue->GetGuid(), interfaceLocale->GetGuid());
        // Only the received side is asked: the local declaration may stand as the plain interface
        // kind, which carries no description to compare. Rappel looks up the local one by GUID.
        Ref<IAvecInfoServiceInvocable> rappel;
        if (Supports(ARecu, rappel)) Rappel(ALieu, rappel->GetInfoService().Get(), AProfondeur);
        Ref<ISerialisateurAvecSousParametres> sousRecus, sousLocaux;
        // Having sub-parameters on one side only is a refusal, so sousLocaux is set whenever
        // sousRecus is.
        const bool avecRecus = Supports(ARecu, sousRecus);
        if (avecRecus != Supports(ALocal, sousLocaux))
            Refuser(ALieu, u"sous-paramètres différents");
        if (avecRecus) {
            // A peer's nesting is bounded by the reader; this bound keeps the check finite
            // for descriptions built in memory too.
            if (AProfondeur > 64) Refuser(ALieu, u"imbrication trop profonde");
            // Each level adds one to the depth: a parameter of a method starts at 0, its
            // sub-parameters are checked at 1, and depth 65 is the first to be refused.
            const TypeListeInfoParametresServiceInvocable recus = sousRecus->GetSousParametres();
            const TypeListeInfoParametresServiceInvocable locaux = sousLocaux->GetSousParametres();
            Parametres(ALieu, recus, locaux, AProfondeur + 1);
        }
    }

    // Method by method for the local ones: a newer peer may append methods, which nothing
    // of ours calls; every method we know must be there and match.
    void Description(const String& ALieu, IInfoServiceInvocable* ARecue,
                     IInfoServiceInvocable* ALocale, int AProfondeur) const {
        // Only the received description is tested for null. The local one must be valid, which
        // VerifierDescriptionRecue ensures for the outermost call.
        if (ARecue == nullptr) Refuser(ALieu, u"description absente");
        Egal(ALieu, u"le GUID", ARecue->GetGuidService(), ALocale->GetGuidService());
        Options(Lieu(ALieu, u"service"), ARecue->GetAutorisationsSpeciales(),
                ALocale->GetAutorisationsSpeciales());
        // Methods are paired by index, so an inserted or reordered method shows up as a difference
        // in name. With 5 local methods and 7 received, indexes 0 to 4 are compared and 5 and 6
        // ignored; with 4 received, index 4 is refused as absent.
        for (int32_t m = 0; m < ALocale->NombreMethodes(); ++m) {
            const TInfoMethodeServiceInvocable* locale = ALocale->GetMethode(m);
            const String lieu = Lieu(ALieu, Format(u"méthode %d (%s)", {m, locale->GetNom()}));
            if (m >= ARecue->NombreMethodes()) Refuser(lieu, u"absente de la description reçue");
            Methode(lieu, ARecue->GetMethode(m), locale, m, AProfondeur);
        }
    }

    // AIndice is the method's position in the interface. For the first three, only the name, the
    // options and the number of parameters are compared.
    void Methode(const String& ALieu, const TInfoMethodeServiceInvocable* ARecue,
                 const TInfoMethodeServiceInvocable* ALocale, int32_t AIndice,
                 int AProfondeur) const {
        Egal(ALieu, u"le nom", ARecue->GetNom(), ALocale->GetNom());
        Options(ALieu, ARecue->GetAutorisationsSpeciales(), ALocale->GetAutorisationsSpeciales());
        Egal(ALieu, u"le nombre de paramètres", ARecue->NombreParametres(),
             ALocale->NombreParametres());
        // IInterface's three are answered by the hub itself: no frame is laid out for them.
        if (AIndice < 3) return;
        Egal(ALieu, u"la valeur de retour", ARecue->GetAvecValeurRetour(),
             ALocale->GetAvecValeurRetour());
        Egal(ALieu, u"la taille de pile", ARecue->GetTaillePile(), ALocale->GetTaillePile());
        Egal(ALieu, u"le décalage de l'interface", ARecue->GetOffsetInterface(),
             ALocale->GetOffsetInterface());
        Egal(ALieu, u"le masque des registres flottants", ARecue->GetMasqueSse(),
             ALocale->GetMasqueSse());
        Egal(ALieu, u"les couplages", ARecue->GetInfoCouplages(), ALocale->GetInfoCouplages());
        Parametres(ALieu, ARecue->GetParametres(), ALocale->GetParametres(), AProfondeur);
    }

    // The options choose a call's sealing and handling: a peer's may not differ from ours.
    void Options(const String& ALieu, int32_t ARecues, int32_t ALocales) const {
        // Compared apart from Egal so that the message can show both values in hexadecimal.
        if (ARecues != ALocales)
            Refuser(ALieu, Format(u"les options de communication diffèrent (%s reçues, %s "
                                  u"déclarées)",
                                  {EnHexa(ARecues), EnHexa(ALocales)}));
    }

    // A callback kind carries the description our side lays the callee's calls out from:
    // it must match our declaration of that interface as a service's does. One we do not
    // declare is kept as read: nothing of ours can be called through it.
    void Rappel(const String& ALieu, IInfoServiceInvocable* ARecue, int AProfondeur) const {
        if (ARecue == nullptr) Refuser(ALieu, u"description du rappel absente");
        // The lookup uses the GUID the peer sent, so a callback of another interface is compared
        // with that interface's declaration, not with the parameter's.
        const plateforme::TDeclarationInterface* d =
            plateforme::TrouverDeclarationInterface(ARecue->GetGuidService());
        if (d == nullptr) return;
        if (AProfondeur > 64) Refuser(ALieu, u"imbrication trop profonde");
        const Ref<IInfoServiceInvocable> locale =
            OptionsServicesDeclarees::DescriptionLocale(d->Type);
        // Nested callbacks come back here through Serialisateurs, and the raised depth is what
        // stops a description that refers to itself.
        Description(Lieu(ALieu, u"rappel " + locale->GetNomService()), ARecue, locale.Get(),
                    AProfondeur + 1);
        // Our side receives the callee's calls with these options: ours, for every method.
        if (auto* recue = dynamic_cast<TInfoServiceInvocable*>(ARecue))
            OptionsServicesDeclarees::Appliquer(recue);
    }

    // Builds the path shown in a refusal, outermost part first, such as "méthode 4 (X), paramètre
    // 0 (Y)". An empty ALieu adds no leading comma.
    static String Lieu(const String& ALieu, const String& AQuoi) {
        return ALieu.empty() ? AQuoi : ALieu + u", " + AQuoi;
    }

    void Parametres(const String& ALieu, const TypeListeInfoParametresServiceInvocable& ARecus,
                    const TypeListeInfoParametresServiceInvocable& ALocaux, int AProfondeur) const {
        // The count must be checked before the loop, which indexes both lists with the same i.
        // Sub-parameter lists arrive here without any earlier count check.
        Egal(ALieu, u"le nombre de paramètres", ARecus.Nombre(), ALocaux.Nombre());
        for (int32_t i = 0; i < ARecus.Nombre(); ++i) {
            const TInfoParametreServiceInvocable* recu = ARecus.Get(i);
            const TInfoParametreServiceInvocable* local = ALocaux.Get(i);
            // The place is named after the local parameter, the name a reader of the local
            // declaration will recognise even if the peer sent another.
            const String lieu = Lieu(ALieu, Format(u"paramètre %d (%s)", {i, local->GetNom()}));
            Egal(lieu, u"le nom", recu->GetNom(), local->GetNom());
            Egal(lieu, u"le décalage", recu->GetOffset(), local->GetOffset());
            Egal(lieu, u"les modes", recu->GetModes(), local->GetModes());
            Egal(lieu, u"la libération", recu->GetNePasLibererLaValeur(),
                 local->GetNePasLibererLaValeur());
            Egal(lieu, u"PlusieursParametres", recu->GetPlusieursParametres(),
                 local->GetPlusieursParametres());
            Serialisateurs(lieu, recu->GetSerialisateur().Get(), local->GetSerialisateur().Get(),
                           AProfondeur);
        }
    }

private:
    String service_;
};

} // namespace

void DescriptionsRecues::VerifierDescriptionRecue(IInfoServiceInvocable* ARecue,
                                                  IInfoServiceInvocable* ALocale) {
    // A missing local description is an error of the caller, told apart from a refusal by its
    // exception type. A missing received one is refused by Description.
    if (ALocale == nullptr) throw EArgumentException(plateforme::RS_ArgumentNonValide);
    const TVerification v(ALocale->GetNomService());
    v.Description(String(), ARecue, ALocale, 0);
}

Ref<IInfoServiceInvocable>
DescriptionsRecues::LireDescriptionRecue(IFormatter* AFormateur,
                                         TypeClasseFormatSerialisation AFormat, String& ARefus) {
    // Cleared first, so that a caller reusing its string does not take an earlier refusal for this
    // one.
    ARefus = String();
    BudgetDescriptions::TBudget budget(BudgetDescriptions::LimitesDescription,
                                       AFormateur->GetFlux());
    Ref<IInfoServiceInvocable> recue;
    try {
        // The object's own block is counted before it is created, so that going past the limit
        // stops the reading before the allocation.
        BudgetDescriptions::Octets(BudgetDescriptions::Bloc(sizeof(TInfoServiceInvocable)));
        recue = Ref<IInfoServiceInvocable>(Creer<TInfoServiceInvocable>(0));
        AFormat->Deserialiser(static_cast<IInterface*>(recue.Get()), AFormateur);
        // Inside the try on purpose: a description refused here is repaid to the budget like one
        // whose reading failed, and the error goes on to the caller.
        budget.VerifierProportion();
    } catch (...) {
        budget.Rembourser();
        throw;
    }
    if (const plateforme::TDeclarationInterface* d =
            plateforme::TrouverDeclarationInterface(recue->GetGuidService())) {
        const Ref<IInfoServiceInvocable> locale =
            OptionsServicesDeclarees::DescriptionLocale(d->Type);
        // Only the comparison and the setting of options are covered. A mismatch becomes ARefus
        // while the description is still returned, so the caller must look at ARefus before using
        // it.
        try {
            VerifierDescriptionRecue(recue.Get(), locale.Get());
            // Our calls go with our options, also through the methods ours lack.
            OptionsServicesDeclarees::Appliquer(dynamic_cast<TInfoServiceInvocable*>(recue.Get()));
        } catch (const Exception& e) {
            ARefus = e.Message;
        }
    }
    return recue;
}
