/*
 * Exercises zip archives at two levels: TKtZipFile directly, and the zipper and unzipper
 * interfaces that applications use. Memory streams serve the byte-level cases, while files in a
 * folder per test are compared with what Python, unzip or the file system make of them. Compressed
 * entries travel between archives as streams taken with RecupererFluxCompresse and given to
 * AjouterFluxCompresse. An archive being written has to be closed before it is reopened or shown
 * to another tool.
 */
#include "foundation/zip/KtUnZipper.h"
#include "foundation/zip/KtZipFile.h"
#include "foundation/zip/KtZipper.h"
#include "platform/rtl/DateHeure.h"
#include "platform/rtl/FluxFichier.h"
#include "tests/support/Essais.h"
#include "tests/support/Locales.h"
#include "tests/support/Outils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <zlib.h>

using essais::MessageDe;
using essais::Octets;
using essais::SousChaqueLocale;

namespace {

namespace fs = std::filesystem;

String U(const std::string& s) {
    return plateforme::DeUtf8(s);
}

} // namespace

TEST(KtZipFile, ArchiveOuverteEnEcritureNonModifieeGardeSesOctets) {
    const std::string d = essais::SousDossierEssai("ktzip-intacte");
    // A peer's layout (data descriptors, its own extra records) that a rewrite would change.
    ASSERT_TRUE(
        essais::ExecuterPython(d, "import zipfile,io\n"
                                  "b=io.BytesIO()\n"
                                  "class F(io.RawIOBase):\n"
                                  "  def writable(self): return True\n"
                                  "  def write(self,x): b.write(x); return len(x)\n"
                                  "with zipfile.ZipFile(F(),'w',zipfile.ZIP_DEFLATED) as z:\n"
                                  "  z.writestr('a.txt',b'a'*1000); z.writestr('b/c.txt',b'c')\n"
                                  "  z.comment=b'commentaire'\n"
                                  "open('" +
                                      d + "/p.zip','wb').write(b.getvalue())\n"));
    // The reference for the openings that follow: one closed, one merely released, then one that
    // really changes something.
    const std::string avant = essais::LireFichier(d + "/p.zip");
    // Not rewritten at all, not merely rewritten the same.
    auto dateEcriture = [&] {
        struct stat etat {};
        ::stat((d + "/p.zip").c_str(), &etat);
        // The nanoseconds count too, otherwise a rewrite of the same bytes within the same second
        // would go unnoticed.
        return std::pair(etat.st_mtim.tv_sec, etat.st_mtim.tv_nsec);
    };
    const auto dateAvant = dateEcriture();
    {
        Ref<IZipper> zipper(Creer<TKtZipper>());
        zipper->OuvrirFichier(U(d + "/p.zip"));
        EXPECT_EQ(2, zipper->NombreFichiers());
        // The entry was stored as b/c.txt: a lookup accepts either separator and ignores the case
        // of ASCII letters.
        EXPECT_EQ(1, zipper->IndiceDe(u"B\\C.TXT"));
        zipper->Fermer();
    }
    EXPECT_EQ(avant, essais::LireFichier(d + "/p.zip"));
    {
        // Released without Fermer: the same.
        Ref<IZipper> zipper(Creer<TKtZipper>());
        zipper->OuvrirFichier(U(d + "/p.zip"));
    }
    EXPECT_EQ(avant, essais::LireFichier(d + "/p.zip"));
    EXPECT_EQ(dateAvant, dateEcriture());

    // A date change is a change: written at close, the local header keeps its old date.
    Ref<IZipper> zipper(Creer<TKtZipper>());
    zipper->OuvrirFichier(U(d + "/p.zip"));
    zipper->ChangerDateDerniereModification(0, 0x5A215C00);
    zipper->ChangerExternalAttributes(1, 0x21);
    zipper->Fermer();
    EXPECT_NE(avant, essais::LireFichier(d + "/p.zip"));
    // A second object reads the file again, so the values checked below come from the disk and not
    // from the zipper's memory.
    TKtZipFile relu;
    relu.Open(U(d + "/p.zip"), zmRead);
    EXPECT_EQ(0x5A215C00u, relu.FileInfo(0).ModifiedDateTime);
    EXPECT_EQ(0x21u, relu.FileInfo(1).ExternalAttributes);
    EXPECT_EQ(Octets(std::string(1000, 'a')), relu.Read(0));
    // relu is open for reading, and the change is refused with a message instead of being dropped
    // silently.
    EXPECT_EQ(u"Le fichier doit être ouvert en écriture",
              MessageDe<EZipException>([&] { relu.ChangerDateDerniereModification(0, 1); }));
    EXPECT_TRUE(essais::UnzipAccepte(d + "/p.zip"));
}

TEST(KtZipFile, RechercheDeNomIndependanteDeLaLocale) {
    // The archive works on this caller's stream, which still holds the bytes after Close and can
    // be opened again for reading.
    TBytesStream flux;
    TKtZipFile zip;
    zip.Open(&flux, zmWrite);
    zip.Add(Octets("1"), u"Dossier/Fichier.txt");
    zip.Add(Octets("2"), u"été.txt");
    zip.Add(Octets("3"), u"Image.PNG");
    zip.Add(Octets("4"), u"dossier\\fichier.TXT"); // the same name: the newest wins
    SousChaqueLocale([&](const char* locale) {
        // Entries 0 and 3 differ only by separator and ASCII case, so both spellings below must
        // lead to 3.
        EXPECT_EQ(3, zip.IndexOf(u"DOSSIER/fichier.txt")) << locale;
        EXPECT_EQ(3, zip.IndexOf(u"dossier\\Fichier.txt")) << locale;
        EXPECT_EQ(1, zip.IndexOf(u"été.txt")) << locale;
        EXPECT_EQ(-1, zip.IndexOf(u"ÉTÉ.txt")) << locale;  // accented letters keep their case
        EXPECT_EQ(2, zip.IndexOf(u"image.png")) << locale; // "I" and "i" in Turkish too
        EXPECT_EQ(2, zip.IndexOf(u"IMAGE.png")) << locale;
        EXPECT_EQ(-1, zip.IndexOf(u"ımage.png")) << locale;
        EXPECT_EQ(-1, zip.IndexOf(u"İmage.png")) << locale;
        EXPECT_EQ(-1, zip.IndexOf(u"absent")) << locale;
        // Names that compare equal must share a bucket, or the lookup would search the wrong one:
        // the bucket has to ignore case exactly as the comparison does.
        EXPECT_EQ(TKtZipFile::Seau(u"image.png"), TKtZipFile::Seau(u"IMAGE.PNG")) << locale;
    });
    // Many names in few buckets: every one still found after a reopening.
    for (int i = 0; i < 3000; ++i)
        zip.Add(TBytes{}, u"n/" + IntToStr(i));
    zip.Close();
    zip.Open(&flux, zmRead);
    // The four entries added first hold indices 0 to 3, so n/0 is entry 4 and n/7 is entry 11. The
    // step of 7 takes a sample, asked for with an upper-case N and the other separator.
    for (int i = 0; i < 3000; i += 7)
        EXPECT_EQ(4 + i, zip.IndexOf(u"N\\" + IntToStr(i)));
    EXPECT_EQ(3, zip.IndexOf(u"dossier/fichier.txt"));
}

TEST(KtZipFile, FichierDejaPresentNonAjoute) {
    const std::string d = essais::SousDossierEssai("ktzip-present");
    essais::EcrireFichier(d + "/f.txt", Octets("disque"));
    Ref<IZipper> zipper(Creer<TKtZipper>());
    zipper->OuvrirFichier(U(d + "/a.zip"));
    zipper->AjouterFichier(U(d + "/f.txt"), u"rep/f.txt");
    // The same entry in another spelling: it is skipped without an error and the count stays at 1.
    zipper->AjouterFichier(U(d + "/f.txt"), u"REP\\F.TXT");
    EXPECT_EQ(1, zipper->NombreFichiers());
    zipper->Fermer();
    zipper->OuvrirFichier(U(d + "/a.zip")); // exists: entries are appended
    // This name was read back from the existing file, so duplicates are also detected against
    // entries of an earlier session; autre.txt alone raises the count to 2.
    zipper->AjouterFichier(U(d + "/f.txt"), u"rep/f.txt");
    zipper->AjouterOctets(u"autre.txt", Octets("o"));
    EXPECT_EQ(2, zipper->NombreFichiers());
    zipper->Fermer();
    EXPECT_TRUE(essais::UnzipAccepte(d + "/a.zip"));
}

TEST(KtZipFile, EntreeCompresseeCopieeSansRecompression) {
    TBytes contenu;
    // Values 0 to 250 over and over: the Python check further down rebuilds the same 200000 bytes
    // from the formula.
    for (int i = 0; i < 200000; ++i)
        contenu.push_back(static_cast<uint8_t>(i % 251));
    TBytesStream source;
    Ref<IZipper> a(Creer<TKtZipper>());
    a->OuvrirFlux(&source);
    a->AjouterOctets(u"origine.bin", contenu);
    a->AjouterOctets(u"élève.txt", Octets("accents"));
    // Entries can be taken in compressed form while their archive is still being written. The
    // caller owns the two streams, and they must stay readable after a is closed, since b consumes
    // them later.
    std::unique_ptr<TStream> entree(a->RecupererFluxCompresse(0));
    std::unique_ptr<TStream> accents(a->RecupererFluxCompresse(1));
    const uint32_t crc = a->Crc32(0);
    a->Fermer();

    const std::string d = essais::SousDossierEssai("ktzip-copie");
    Ref<IZipper> b(Creer<TKtZipper>());
    b->OuvrirFichier(U(d + "/b.zip"));
    b->AjouterOctets(u"premier.txt", Octets("avant"));
    // Space is announced when the archive already has an entry: the one before must stay intact
    // and the ones after must be well placed, which unzip and testzip confirm below.
    b->PreAllouer(entree->Size());
    // The name given here takes the place of origine.bin. The entry added next keeps the name its
    // stream carries, élève.txt.
    b->AjouterFluxCompresse(u"copie/renommée.bin", entree.get());
    b->AjouterFluxCompresse(u"", accents.get());
    // The checksum comes along with the compressed data, so the copy has to show the one read from
    // the source.
    EXPECT_EQ(crc, b->Crc32(1));
    // premier.txt comes first in the file, so the header of entry 1 cannot be at offset 0.
    EXPECT_GT(b->PositionEnTete(1), 0u);
    b->Fermer();
    EXPECT_TRUE(essais::UnzipAccepte(d + "/b.zip"));
    EXPECT_TRUE(essais::ExecuterPython(
        d, "import zipfile\nz=zipfile.ZipFile('" + d +
               "/b.zip')\n"
               "assert z.testzip() is None\n"
               "assert z.read('copie/renommée.bin')==bytes(i%251 for i in range(200000))\n"
               "assert z.read('élève.txt')==b'accents'\n"));
    Ref<IUnZipper> lecteur(Creer<TKtUnZipper>());
    lecteur->OuvrirFichier(U(d + "/b.zip"));
    TBytesStream sortie;
    lecteur->ExtraireVersFluxParNom(u"COPIE\\renommée.bin", &sortie);
    EXPECT_EQ(contenu, sortie.Bytes());
    // NomFichier gives backslashes, although the archive stores slashes, as the Python check has
    // just read them.
    EXPECT_EQ(u"copie\\renommée.bin", lecteur->NomFichier(1));

    // A cut stream is a read error, and nothing is added.
    TBytesStream coupe(TBytes{0x50, 0x4B, 0x03, 0x04, 1, 2});
    // The stream above holds six bytes: four of signature and two of a header whose fixed part
    // takes 42, as the next test lays it out.
    TBytesStream cible;
    TKtZipFile zip;
    zip.Open(&cible, zmWrite);
    EXPECT_EQ(u"Erreur de lecture du fichier zip",
              MessageDe<EZipException>([&] { zip.AjouterFluxCompresse(u"x", &coupe); }));
    EXPECT_EQ(0, zip.FileCount());
}

TEST(KtZipFile, ZipCinqGioGardeSesTaillesZip64) {
    // An entry claiming 5 GiB uncompressed (a header, not gigabytes of data) keeps its
    // 64-bit sizes through the compressed-entry stream, the local header and the directory.
    const uint64_t cinqGio = 5ull << 30;
    // Filled in the layout of a compressed-entry stream: a fixed header of 42 bytes, the name, the
    // extra field, then the data. The header has the comment length and attributes that a local
    // header lacks, so the offsets of the two must not be mixed up.
    TBytes f;
    // Values go low byte first, the wider ones being built from the narrower: 0x04034B50 is
    // written 50 4B 03 04.
    auto a16 = [&](uint16_t v) { f.insert(f.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto a32 = [&](uint32_t v) { a16(uint16_t(v)), a16(uint16_t(v >> 16)); };
    auto a64 = [&](uint64_t v) { a32(uint32_t(v)), a32(uint32_t(v >> 32)); };
    a32(0x04034B50);
    a16(45), a16(45), a16(0), a16(0);
    // Date, checksum, compressed size 4, then the uncompressed size at 0xFFFFFFFF, the marker that
    // sends the reader to the Zip64 record.
    a32(0x5A215C00), a32(0x12345678), a32(4), a32(0xFFFFFFFF);
    // Five bytes of name for g.bin and 12 of extra field: 2 for the record's identifier, 2 for its
    // length and 8 for one size.
    a16(5), a16(12), a16(0), a16(0), a16(0), a32(0);
    f.insert(f.end(), {'g', '.', 'b', 'i', 'n'});
    // The record carries the uncompressed size alone, because the compressed size of 4 fits its
    // 32-bit field and is not at the marker.
    a16(1), a16(8), a64(cinqGio);
    // Four bytes are enough, since the entry's content is never read in this test; its sizes are
    // taken as declared.
    f.insert(f.end(), {'D', 'A', 'T', 'A'});
    TBytesStream flux(f);
    TBytesStream archive;
    {
        TKtZipFile zip;
        zip.Open(&archive, zmWrite);
        zip.AjouterFluxCompresse(u"", &flux);
        // Checked before Close, so the size is already right in memory and not just after a
        // reading of the directory.
        EXPECT_EQ(cinqGio, zip.UncompressedSize64(0));
        zip.Close();
    }
    TKtZipFile zip;
    zip.Open(&archive, zmRead);
    ASSERT_EQ(1, zip.FileCount());
    EXPECT_EQ(cinqGio, zip.UncompressedSize64(0));
    EXPECT_EQ(4u, zip.CompressedSize64(0));
    // The 32-bit field keeps the marker after reading. Code that needs the real size has to go
    // through UncompressedSize64.
    EXPECT_EQ(0xFFFFFFFFu, zip.FileInfo(0).UncompressedSize);
    // Local header: both sizes at the marker, then its Zip64 record.
    const uint8_t* l = archive.Memory();
    // Offsets 18 to 25 of a local header hold the compressed and uncompressed sizes. The AND of
    // the eight bytes gives 0xFF only when each of them is 0xFF.
    EXPECT_EQ(0xFF, l[18] & l[19] & l[20] & l[21] & l[22] & l[23] & l[24] & l[25]);
    // Low byte of the extra field's length: 4 bytes of record header and two 64-bit sizes, 4 + 16
    // = 20.
    EXPECT_EQ(20, l[28]);
    // Put together from the highest byte down. The size starts after 30 bytes of fixed header, 5
    // of name and 4 of record header, the uncompressed size being the first in the record.
    uint64_t locale = 0;
    for (int i = 7; i >= 0; --i)
        locale = (locale << 8) | l[30 + 5 + 4 + i];
    EXPECT_EQ(cinqGio, locale);
    // The entry makes a second trip, this time out of an archive that was read back, so the sizes
    // must also survive the path from directory to stream.
    std::unique_ptr<TStream> recupere(zip.RecupererFluxCompresse(0));
    TKtZipFile autre;
    TBytesStream archive2;
    autre.Open(&archive2, zmWrite);
    autre.AjouterFluxCompresse(u"h.bin", recupere.get());
    EXPECT_EQ(cinqGio, autre.UncompressedSize64(0));
    autre.Close();
    const std::string d = essais::SousDossierEssai("ktzip-cinq");
    essais::EcrireFichier(d + "/g.zip", archive2.Bytes());
    EXPECT_TRUE(
        essais::ExecuterPython(d, "import zipfile\ni=zipfile.ZipFile('" + d +
                                      "/g.zip').getinfo('h.bin')\n"
                                      "assert i.file_size==5<<30 and i.compress_size==4\n"));
}

TEST(KtZipFile, CheminUnicodeVersionDeuxRetire) {
    const std::string nom = "ü.txt";
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(nom.data()), static_cast<uInt>(nom.size())));
    // Builds a Unicode path record: identifier 0x7075 low byte first, length, version, checksum
    // low byte first, then the name in UTF-8. The length is 5 + 6 = 11 here, for the version, the
    // four checksum bytes and the six bytes of the name, ü taking two.
    auto enregistrement = [&](uint8_t version, uint32_t c) {
        TBytes r{0x75, 0x70, static_cast<uint8_t>(5 + nom.size()), 0, version};
        for (int i = 0; i < 4; ++i)
            r.push_back(static_cast<uint8_t>(c >> (8 * i)));
        r.insert(r.end(), nom.begin(), nom.end());
        return r;
    };
    // A record of another identifier, 0x1234, with a single byte of data. Nothing here knows it,
    // so it must be passed on unchanged.
    const TBytes autre{0x34, 0x12, 1, 0, 0x99};
    TZipHeader h;
    // The checksum is that of the name carried in the record, and h is given nothing but its extra
    // field.
    h.ExtraField = enregistrement(1, crc);
    EXPECT_TRUE(TKtZipFile::TesterExtraFields(h));
    // One bit of difference in the checksum is enough to reject the record.
    h.ExtraField = enregistrement(1, crc ^ 1);
    EXPECT_FALSE(TKtZipFile::TesterExtraFields(h));
    // The checksum is right this time, so the version alone causes the rejection.
    h.ExtraField = enregistrement(2, crc);
    EXPECT_FALSE(TKtZipFile::TesterExtraFields(h));
    // Placed in front, so the walk has to step over a foreign record before it meets the bad one.
    h.ExtraField.insert(h.ExtraField.begin(), autre.begin(), autre.end());

    // Through a compressed-entry stream: the bad record goes, the other one stays.
    TBytesStream source;
    TKtZipFile a;
    a.Open(&source, zmWrite);
    a.Add(Octets("u"), u"u.txt");
    std::unique_ptr<TStream> flux(a.RecupererFluxCompresse(0));
    TBytes octets(static_cast<size_t>(flux->Size()));
    flux->ReadBuffer(octets.data(), flux->Size());
    const size_t longueurExtra = h.ExtraField.size();
    // Offset 30 is the low byte of the extra field's length in the 42-byte header. The two records
    // take 5 + 15 = 20 bytes, so the high byte can stay as it is.
    octets[30] = static_cast<uint8_t>(longueurExtra);
    // The extra field belongs right after the header and the five bytes of u.txt, and before the
    // data.
    octets.insert(octets.begin() + 42 + 5, h.ExtraField.begin(), h.ExtraField.end());
    TBytesStream modifie(octets);
    TBytesStream cible;
    TKtZipFile b;
    b.Open(&cible, zmWrite);
    b.AjouterFluxCompresse(u"", &modifie);
    EXPECT_EQ(autre, b.FileInfo(0).ExtraField);
    EXPECT_EQ(u"u.txt", b.FileName(0));
    // The content still reads well, so taking the record out did not shift the start of the data.
    EXPECT_EQ(Octets("u"), b.Read(0));
}

TEST(KtUnZipper, Masques) {
    struct Cas {
        const char16_t* masque;
        const char16_t* nom;
        bool attendu;
    };
    // Some rows go against habit. A final star needs at least one character, while a star in the
    // middle may stand for none; *.* accepts a name without a dot. A drive or share prefix is set
    // aside but the folder after it must match, and a mask without a folder matches inside folders
    // too. Accented letters ignore case here, unlike in IndexOf.
    for (const Cas& c : std::initializer_list<Cas>{
             {u"*.TXT", u"a.txt", true},
             {u"a*", u"a", false},
             {u"a*b", u"ab", true},
             {u"*", u"x", true},
             {u"*.*", u"sans_point", true},
             {u"C:\\docs\\*.txt", u"docs/x.txt", true},
             {u"C:\\docs\\*.txt", u"autre/x.txt", false},
             {u"\\\\serveur\\partage\\docs\\*.txt", u"docs/x.txt", true},
             {u"docs/*.txt", u"x.txt", false},
             {u"*.txt", u"docs/x.txt", true},
             {u"*a*c", u"xabc", true},
             {u"*a*bc", u"abc", true},
             {u"*b*b", u"xxb", false},
             {u"?.txt", u"ab.txt", false},
             {u"é*", u"ÉTÉ", true},
         }) {
        EXPECT_EQ(c.attendu, KtUnZipper::CorrespondMasque(c.masque, c.nom, false))
            << plateforme::EnUtf8(c.masque) << " / " << plateforme::EnUtf8(c.nom);
    }
    // Masks are separated by semicolons and the spaces around each one are ignored.
    EXPECT_TRUE(KtUnZipper::CorrespondMasques(u" *.bin ; *.TXT ", u"a.txt", false));
    EXPECT_FALSE(KtUnZipper::CorrespondMasques(u"*.bin;*.doc", u"a.txt", false));
    // With true as last argument, a mask without a slash matches a folder entry, whose name ends
    // with one.
    EXPECT_TRUE(KtUnZipper::CorrespondMasque(u"rep", u"rep/", true));
    EXPECT_FALSE(KtUnZipper::CorrespondMotif(u"", u"*"));
    EXPECT_EQ(50, KtUnZipper::Pourcentage(512, 1024));
    EXPECT_EQ(100, KtUnZipper::Pourcentage(1024, 1024));
    EXPECT_EQ(0, KtUnZipper::Pourcentage(0, 1024));
    // A total of zero gives 0 instead of a division by zero, whatever amount is said to be done.
    EXPECT_EQ(0, KtUnZipper::Pourcentage(10, 0));
    EXPECT_EQ(33, KtUnZipper::Pourcentage(1, 3));
}

TEST(KtUnZipper, SelectionEtExtraction) {
    const std::string d = essais::SousDossierEssai("ktzip-extraction");
    // The support request's attachments: a zipper on a memory stream.
    TBytesStream memoire;
    {
        Ref<IZipper> zipper(Creer<TKtZipper>());
        zipper->OuvrirFlux(&memoire);
        TBytesStream jointe(Octets(std::string(1024, 'p')));
        zipper->AjouterFlux(u"rapport.txt", &jointe);
        zipper->AjouterOctets(u"sous/note.TXT", Octets("note"));
        // A name ending in a slash with no content makes a folder entry. It takes index 2, which
        // the selection below must leave out.
        zipper->AjouterOctets(u"sous/", TBytes{});
        zipper->AjouterOctets(u"image.png", Octets("png"));
        EXPECT_TRUE(zipper->EstOuvert());
        zipper->Fermer();
        EXPECT_FALSE(zipper->EstOuvert());
    }
    essais::EcrireFichier(d + "/PiecesJointesUtilisateur.zip", memoire.Bytes());
    EXPECT_TRUE(essais::UnzipAccepte(d + "/PiecesJointesUtilisateur.zip"));

    // The plain pointer is kept for Archive(), used further down. The Ref owns the object, so brut
    // is valid only as long as the Ref holds it.
    TKtUnZipper* brut = Creer<TKtUnZipper>();
    Ref<IUnZipper> unzipper(brut);
    unzipper->OuvrirFlux(&memoire);
    unzipper->Fermer(); // a caller's stream: still open
    ASSERT_TRUE(unzipper->EstOuvert());
    EXPECT_EQ(4, unzipper->NombreFichiers());
    unzipper->Selectionner(u"*.txt", true);
    unzipper->Selectionner(u"*.png;*.txt", false);
    // Entries 0 and 1 match in both calls but appear once, and entry 3 comes from the second call.
    // The folder at index 2 matches neither mask.
    EXPECT_EQ((std::vector<int>{0, 1, 3}), unzipper->IndicesSelectionnes());
    EXPECT_TRUE(unzipper->EstSelectionne(3));
    EXPECT_FALSE(unzipper->EstSelectionne(2));
    unzipper->ViderSelection();
    EXPECT_TRUE(unzipper->IndicesSelectionnes().empty());

    std::vector<int> pourcentages;
    unzipper->SetOnProgression([&](TObject*, int p) { pourcentages.push_back(p); });
    unzipper->SetRepertoireBase(U(d + "/tout"));
    unzipper->SetOptions(kZipOptionSousDossiers);
    unzipper->ExtraireTout();
    EXPECT_EQ(std::string(1024, 'p'), essais::LireFichier(d + "/tout/rapport.txt"));
    EXPECT_EQ("note", essais::LireFichier(d + "/tout/sous/note.TXT"));
    EXPECT_FALSE(pourcentages.empty());
    EXPECT_EQ(100, pourcentages.back());
    // The handler refers to pourcentages, which is declared after unzipper and so destroyed before
    // it; detaching it here also keeps the later extractions out of the list.
    unzipper->SetOnProgression(nullptr);
    EXPECT_FALSE(unzipper->GetOnProgression());

    // Without sub-directories: bare names; the file takes the entry's date.
    unzipper->SetRepertoireBase(U(d + "/plat"));
    unzipper->SetOptions(0);
    unzipper->ExtraireMasques(u"*.TXT");
    EXPECT_TRUE(fs::exists(d + "/plat/note.TXT"));
    EXPECT_FALSE(fs::exists(d + "/plat/image.png"));
    struct stat etat {};
    ASSERT_EQ(0, ::stat((d + "/plat/note.TXT").c_str(), &etat));
    // The file's time is in UTC seconds since 1970. Divided by 86400 and moved by 25569 days it
    // becomes a day count from the end of 1899, then local time, then the DOS form held by the
    // entry.
    EXPECT_EQ(brut->Archive()->FileInfo(1).ModifiedDateTime,
              ZipEntete::DateDos(plateforme::UtcVersLocal(
                  25569.0 + static_cast<double>(etat.st_mtime) / 86400.0)));

    // An imposed name is relative to the base folder and keeps its own folder even with options at
    // 0; images is created on the way.
    unzipper->ExtraireIndiceNomImpose(3, u"images/copie.png");
    EXPECT_EQ("png", essais::LireFichier(d + "/plat/images/copie.png"));
    EXPECT_EQ(
        u"Extraction refusée : le chemin \"../dehors.png\" sortirait du dossier de "
        u"destination",
        MessageDe<EZipException>([&] { unzipper->ExtraireIndiceNomImpose(3, u"../dehors.png"); }));
    // The base is d/plat, so the refused name would have landed here.
    EXPECT_FALSE(fs::exists(d + "/dehors.png"));
    EXPECT_EQ(u"Entrée introuvable dans le fichier zip : \"absent.txt\"",
              MessageDe<EZipException>([&] { unzipper->ExtraireFichier(u"absent.txt"); }));

    Ref<IUnZipper> ferme(Creer<TKtUnZipper>());
    EXPECT_EQ(u"Le fichier doit être ouvert en lecture",
              MessageDe<EZipException>([&] { ferme->ExtraireTout(); }));
}

TEST(KtUnZipper, ArchiveMalveillanteRefusee) {
    const std::string d = essais::SousDossierEssai("ktzip-malveillante");
    fs::create_directories(d + "/cible");
    ASSERT_TRUE(essais::ExecuterPython(
        d, "import zipfile\n"
           "z=zipfile.ZipFile('" +
               d +
               "/m.zip','w')\n"
               "i=zipfile.ZipInfo('x'); i.filename='sain.txt'; z.writestr(i,b'ok')\n"
               "i=zipfile.ZipInfo('x'); i.filename='../../evade.txt'; z.writestr(i,b'mal')\n"
               "z.close()\n"));
    // With options at 0 the folders in entry names are ignored. With kZipOptionSousDossiers they
    // count, and the same entry then has to be refused.
    for (uint8_t options : {uint8_t{0}, kZipOptionSousDossiers}) {
        Ref<IUnZipper> unzipper(Creer<TKtUnZipper>());
        unzipper->OuvrirFichier(U(d + "/m.zip"));
        unzipper->SetRepertoireBase(U(d + "/cible"));
        unzipper->SetOptions(options);
        if (options == 0) {
            // Bare names only: the climbing path is dropped, the name stays inside.
            unzipper->ExtraireTout();
            EXPECT_EQ("mal", essais::LireFichier(d + "/cible/evade.txt"));
            // Removed so that the second pass does not start with a file left by this one.
            fs::remove(d + "/cible/evade.txt");
        } else {
            EXPECT_THROW(unzipper->ExtraireTout(), EZipException);
        }
    }
    EXPECT_FALSE(fs::exists(essais::DossierEssai() + "/evade.txt"));
    // One level above cible, where a climb that was only partly cut would have ended.
    EXPECT_FALSE(fs::exists(d + "/evade.txt"));
}

TEST(KtUnZipper, LienDuDossierDeBaseJamaisSuivi) {
    const std::string d = essais::SousDossierEssai("lien");
    ASSERT_TRUE(essais::ExecuterDans(
        d, "cd " + d +
               " && mkdir -p src/docs cible dehors && echo mal > src/docs/a.txt && "
               "cd src && /usr/bin/zip -qr ../a.zip docs"));
    // A relative link is resolved from the folder that contains it, so ../dehors seen from cible
    // is d/dehors.
    fs::create_directory_symlink("../dehors", d + "/cible/docs");
    Ref<IUnZipper> unzipper(Creer<TKtUnZipper>());
    unzipper->OuvrirFichier(U(d + "/a.zip"));
    unzipper->SetRepertoireBase(U(d + "/cible"));
    unzipper->SetOptions(kZipOptionSousDossiers | kZipOptionRepertoires);
    // Two ways to reach the link: a file that would be written through it, and the folder entry
    // that bears its very name. Both must be refused, with the entry's name in the message.
    for (const String& masque : {String(u"*.txt"), String(u"docs")}) {
        SCOPED_TRACE(plateforme::EnUtf8(masque));
        EXPECT_EQ(masque == u"docs" ? u"Extraction refusée : le chemin \"docs/\" sortirait "
                                      u"du dossier de destination"
                                    : u"Extraction refusée : le chemin \"docs/a.txt\" "
                                      u"sortirait du dossier de destination",
                  essais::MessageDe([&] { unzipper->ExtraireMasques(masque); }));
    }
    EXPECT_THROW(unzipper->ExtraireTout(), EZipException);
    // The refusals have to come before any writing: not even an empty file may appear behind the
    // link.
    EXPECT_TRUE(fs::is_empty(d + "/dehors"));
}

TEST(KtZipFile, OctetsAlteresNeDemandentPasDeMemoireSansFin) {
    TBytesStream flux;
    {
        TKtZipFile zip;
        // Set before the entries are added, so that 64-bit records are among the bytes altered
        // below, although the entries are tiny.
        zip.ForcerZip64 = true;
        zip.Open(&flux, zmWrite);
        zip.Add(Octets(std::string(500, 'q')), u"q.txt");
        zip.Add(Octets("r"), u"r.txt", zcStored);
        zip.Close();
    }
    // Copied once the archive is closed, so the alterations also reach its directory and end
    // records.
    const TBytes bon = flux.Bytes();
    // Each altered byte: the entries' copies either work or fail with the zip error, and
    // never size a buffer by a length the archive does not hold.
    for (size_t i = 0; i < bon.size(); ++i) {
        // Each turn starts again from the good archive, so a single byte differs. The XOR with a
        // non-zero value changes the byte whatever it was, 0x00 becoming 0x5A.
        TBytes mal = bon;
        mal[i] ^= 0x5A;
        TBytesStream source(mal);
        TKtZipFile zip;
        try {
            zip.Open(&source, zmRead);
        } catch (const EZipException&) {
            // Being refused at opening is a normal outcome. An exception of another type, such as
            // a failed allocation, is not caught and fails the test.
            continue;
        }
        TBytesStream copie;
        TKtZipFile cible;
        cible.Open(&copie, zmWrite);
        for (int k = 0; k < zip.FileCount(); ++k) {
            // Caught entry by entry, so that a damaged first entry does not keep the second from
            // being tried.
            try {
                std::unique_ptr<TStream> entree(zip.RecupererFluxCompresse(k));
                cible.AjouterFluxCompresse(u"", entree.get());
            } catch (const EZipException&) {
            }
        }
    }
}
