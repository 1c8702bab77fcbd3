/*
 * Implements fakes whose calls leave short text entries in one shared log, so a test can compare
 * the order of events across several objects. Transactions, managers, the journal and the proxy
 * write there through Noter, while the invoker keeps its arguments in fields instead. Flags on the
 * fakes, or a reserved method number for the proxy, make a chosen step raise. The entry or fields
 * are written before the raise, so a failed step still shows.
 */
#include "tests/communication/EssaisProxies.h"

#include "platform/rtl/Chaines.h"
#include "serialization/formats/CustomFormateur.h"

KT_DEFINIR_CLASSE(TEssaiTransaction, TObjetInterfacable, ITransactionBackendServices)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiGestion, TObjetSerialisable, IGestionDonneesAnnexes)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiGestionTexte, TEssaiGestion)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiPasGestion, TObjetSerialisable)
KT_DEFINIR_CLASSE(TEssaiJournalInvocations, TObjetInterfacable, IJournalInvocationsServices)
KT_DEFINIR_CLASSE(TEssaiInvocateur, TObjetInterfacable, IInvocateurService)
KT_DEFINIR_OBJET_SERIALISABLE(TEssaiProxy, TProxyServiceInvocable)
KT_DEFINIR_CLASSE(TEssaiService, TObjetInterfacable, IEssaiService)
KT_DEFINIR_CLASSE(TEssaiSansService, TObjetInterfacable)

namespace essais {

std::vector<std::string>& JournalEssai() {
    // Built on first use and kept until the process ends, so entries pass from one test to the
    // next unless cleared.
    static std::vector<std::string> journal;
    return journal;
}

void Noter(const std::string& AEntree) {
    JournalEssai().push_back(AEntree);
}

void DeclarerEssaisProxies() {
    // These are the four classes defined above with KT_DEFINIR_OBJET_SERIALISABLE; another one
    // added there needs its own line here to be registered.
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiGestion::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiGestionTexte::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiPasGestion::ClassInfo());
    TObjetSerialisable::DeclarerMetaInfoClasse(TEssaiProxy::ClassInfo());
}

} // namespace essais

using essais::Noter;

bool TEssaiTransaction::Debuter(IJournalInvocationsServices* AJournal) {
    // A transaction named T1 logs "T1.Debuter(journal)" when given a journal and "T1.Debuter" when
    // given null.
    Noter(Nom + ".Debuter" + (AJournal ? "(journal)" : ""));
    if (EchecDebut) throw Exception(u"début refusé");
    return true;
}

void TEssaiTransaction::Terminer(bool ASucces) {
    Noter(Nom + ".Terminer(" + (ASucces ? "1" : "0") + ")");
    if (EchecFin) throw Exception(u"fin refusée");
}

void TEssaiGestion::EcrireDonneesAnnexes(TCustomFormateur* AFormateur, uint32_t) {
    Noter("Ecrire " + std::to_string(Valeur));
    AFormateur->EcrireInteger(Valeur);
}

void TEssaiGestion::OuvrirTransaction(Ref<ITransactionBackendServices>& ATransaction,
                                      TCustomFormateur* AFormateur, uint32_t) {
    // Takes exactly the one Integer that EcrireDonneesAnnexes wrote, which leaves the formatter at
    // the next manager's data. With Valeur at 7, reading 7 logs "Lire 7=7" and reading 8 logs
    // "Lire 7=8"; a difference raises nothing and shows only in the log.
    const int32_t lu = AFormateur->LireInteger();
    Noter("Lire " + std::to_string(Valeur) + "=" + std::to_string(lu));
    // The Integer has been consumed by now, but ATransaction is left as the caller passed it.
    if (EchecLecture) throw Exception(u"lecture refusée");
    ATransaction = Transaction;
}

void TEssaiGestion::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    // The inherited part comes first here and in Deserialiser; the two must keep the same order,
    // or Valeur would be read from other bytes.
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(Valeur);
}

void TEssaiGestion::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    Valeur = AFormateur->LireInteger();
}

void TEssaiGestionTexte::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    // Texte follows the Valeur written by the parent class, and is read back in that place.
    AFormateur->EcrireString(Texte);
}

void TEssaiGestionTexte::Deserialiser(IFormatter* AFormateur,
                                      TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    Texte = AFormateur->LireString();
}

void TEssaiJournalInvocations::TracerInvocation(const String& ANomService,
                                                const String& ANomMethode) {
    Noter("TracerInvocation " + plateforme::EnUtf8(ANomService) + "." +
          plateforme::EnUtf8(ANomMethode));
}

void TEssaiJournalInvocations::TracerEchec(const Exception& AException, const TGUID& AGuidService,
                                           int32_t AIndiceMethode, uint32_t AAutorisations) {
    // The entry holds the message, GUID, method index and authorisations, separated by spaces, so
    // a test that compares it depends on this exact order.
    Noter("TracerEchec " + plateforme::EnUtf8(AException.Message) + " " +
          plateforme::EnUtf8(GUIDToString(AGuidService)) + " " + std::to_string(AIndiceMethode) +
          " " + std::to_string(AAutorisations));
    // Simulates a journal that fails while reporting another failure; the entry is already in the
    // log.
    if (EchecTrace) throw Exception(u"journal en panne");
}

void TEssaiJournalInvocations::TracerMessage(const String& AMessage) {
    Noter("TracerMessage " + plateforme::EnUtf8(AMessage));
}

void TEssaiInvocateur::Invoquer(TBytes& AReponse, const TGUID& AGuidService, int32_t AIndiceMethode,
                                TBytes& ARequete, uint32_t AOptions, bool AAsynchronePossible) {
    // Everything is kept before the possible raise, so a test can check what was sent even on a
    // closed channel. AReponse is then left untouched.
    GuidRecu = AGuidService;
    IndiceRecu = AIndiceMethode;
    RequeteRecue = ARequete;
    OptionsRecues = AOptions;
    AsynchroneRecu = AAsynchronePossible;
    if (Echec) throw Exception(u"canal fermé");
    AReponse = Reponse;
}

TBytes TEssaiProxy::InvoquerMethode(int32_t AIndiceMethode, IContexteSerialisation*,
                                    const TBytes& AParametres, uint32_t AAutorisations,
                                    IJournalInvocationsServices* AJournal) {
    Noter("InvoquerMethode " + std::to_string(AIndiceMethode) + " " +
          std::to_string(AAutorisations) + (AJournal ? " (journal)" : ""));
    if (AIndiceMethode == MethodeEnEchec) throw Exception(u"méthode en échec");
    // Method 5 with the parameters 01 02 answers 05 01 02. Only the low byte of the index is kept,
    // so method 258 would answer with 02 in front.
    TBytes reponse{static_cast<uint8_t>(AIndiceMethode)};
    reponse.insert(reponse.end(), AParametres.begin(), AParametres.end());
    return reponse;
}
