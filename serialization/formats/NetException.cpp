#include "serialization/formats/NetException.h"

#include "platform/rtl/Format.h"

KT_CHAINE_RESSOURCE(RS_LectureImpossible, u"Lecture de la base impossible");
KT_CHAINE_RESSOURCE(RS_LectureImpossibleRaisonInconnue,
                    u"Lecture de ce fichier de données impossible !");
KT_CHAINE_RESSOURCE(RS_MAJConsult, u"Mettez à jour votre version de consultation de %s !");
KT_CHAINE_RESSOURCE(RS_MAJ, u"Mettez à jour %s !");
KT_CHAINE_RESSOURCE(RS_VersionUlterieure,
                    u"Pour pouvoir ouvrir cette base, vous devez installer la dernière version de");
KT_CHAINE_RESSOURCE(RS_MenusAide, u"Assistance");
KT_CHAINE_RESSOURCE(RS_MenuMiseAJour, u"Mise à jour...");

KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionNet, EResultat)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionAbandonUtilisateur, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionLectureStream, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionLectureFichier, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionFormatFichierInconnu, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionFichierManquant, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionAbandonLecture, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionAbandonLectureVersionUlterieure,
                                  EExceptionAbandonLecture)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionAbandonEcriture, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionEcritureFichier, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionEcritureDisqueNonPret, EExceptionEcritureFichier)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionVerrouillageFichier, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionControlePostLecture, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionControlePreEcriture, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionAbandonPourRecuperationBackup, EExceptionNet)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionArretServeurNecessaire, EExceptionNet,
                                  IArretCommunicationNecessaire)
KT_DEFINIR_EXCEPTION_SERIALISABLE(EExceptionArretClientNecessaire, EExceptionNet,
                                  IArretCommunicationNecessaire)

// --- EExceptionAbandonLecture ---------------------------------------------------------------

void EExceptionAbandonLecture::DeterminerMessageEtTitreSelonCause() {
    if (FCause == ResterSilencieux || (FCause == CausePreRenseignee && !Message.empty())) return;
    FTitre = RS_LectureImpossible;
    Message = RS_LectureImpossibleRaisonInconnue;
}

void EExceptionAbandonLecture::Serialiser(IFormatter* AFormateur,
                                          TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->GetMethodesParametrees()->EcrireValeur(&FCause, 0,
                                                       TypeInfo<TypeCauseAbandonLecture>());
    AFormateur->EcrireString(FTitre);
}

void EExceptionAbandonLecture::Deserialiser(IFormatter* AFormateur,
                                            TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    // No option: an unknown cause name fails the reading instead of being guessed.
    AFormateur->GetMethodesParametrees()->LireValeur(&FCause, 0,
                                                     TypeInfo<TypeCauseAbandonLecture>());
    FTitre = AFormateur->LireString();
}

// --- EExceptionAbandonLectureVersionUlterieure ----------------------------------------------

void EExceptionAbandonLectureVersionUlterieure::DeterminerMessageEtTitreSelonCause() {
    FTitre = Format(FEnConsult ? RS_MAJConsult : RS_MAJ, {FNomProduit});
    // Only the appended part is a format: a version or URL with "%" stays as it is.
    String message = String(RS_VersionUlterieure) + u" " + FVersionLue;
    if (FCommandeMAJ)
        message += Format(u" (%s > %s)", {RS_MenusAide, RS_MenuMiseAJour});
    else
        message += Format(u" (<a href=\"%0:s\">%0:s</a>)", {FURLSiteWeb});
    Message = message;
}

void EExceptionAbandonLectureVersionUlterieure::Serialiser(IFormatter* AFormateur,
                                                           TypeClasseFormatSerialisation AFormat) {
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireString(FURLSiteWeb);
    AFormateur->EcrireBoolean(FCommandeMAJ);
    AFormateur->EcrireBoolean(FEnConsult);
    AFormateur->EcrireString(FNomProduit);
    AFormateur->EcrireString(FVersionLue);
}

void EExceptionAbandonLectureVersionUlterieure::Deserialiser(
    IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) {
    inherited::Deserialiser(AFormateur, AFormat);
    FURLSiteWeb = AFormateur->LireString();
    FCommandeMAJ = AFormateur->LireBoolean();
    FEnConsult = AFormateur->LireBoolean();
    FNomProduit = AFormateur->LireString();
    FVersionLue = AFormateur->LireString();
}

// --- start-up -------------------------------------------------------------------------------

void NetException::Initialiser() {
    const TClass classes[] = {
        EExceptionArretServeurNecessaire::ClassInfo(),
        EExceptionArretClientNecessaire::ClassInfo(),
        EExceptionNet::ClassInfo(),
        EExceptionAbandonUtilisateur::ClassInfo(),
        EExceptionLectureStream::ClassInfo(),
        EExceptionLectureFichier::ClassInfo(),
        EExceptionFormatFichierInconnu::ClassInfo(),
        EExceptionFichierManquant::ClassInfo(),
        EExceptionAbandonLecture::ClassInfo(),
        EExceptionAbandonLectureVersionUlterieure::ClassInfo(),
        EExceptionAbandonEcriture::ClassInfo(),
        EExceptionEcritureFichier::ClassInfo(),
        EExceptionEcritureFichierPhysique::ClassInfo(),
        EExceptionEcritureDisqueNonPret::ClassInfo(),
        EExceptionVerrouillageFichier::ClassInfo(),
        EExceptionControlePostLecture::ClassInfo(),
        EExceptionControlePreEcriture::ClassInfo(),
        EExceptionAbandonPourRecuperationBackup::ClassInfo(),
    };
    for (TClass classe : classes)
        EExceptionSerialisable::DeclarerMetaInfoClasse(classe);
}
