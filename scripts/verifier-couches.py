#!/usr/bin/env python3
"""Checks the product's includes against couches.txt: layers, door to Linux and Qt, loops.

Every .h and .cpp under the product folders (every top folder but the tooling and test ones)
belongs to a floor: the nearest of its folders that the list declares. A folder the list
splits into sub-floors (platform/ by module, CommunProduits/ by folder) keeps its files in
them: a file of a sub-folder the list does not name is a fault. A floor's name in a list
stands for its sub-floors too. Five rules:

- A quoted include that reaches a file of another floor must be named by the including
  floor's line. A quoted include of a file that is not in the tree is a system include to
  the compiler, and is checked as one.
- platform/ is the only door to Linux, Qt and the libraries the list names: the POSIX and
  Linux headers of EN_TETES_POSIX and the Qt headers (<Q...>, <QtModule/...>, <qname.h>,
  <QtModule>) are included in platform/ only, each Qt module only in the platform modules
  that the list's "qt" lines name (a header's module is read from the installed Qt's include
  folder, or the one --qt gives), and each library's headers only in the platform modules
  that its "bibliotheque" line names. Qt reached through a header of the tree counts as Qt
  included. The C and C++ standard headers and the headers of libraries the list does not
  name are not checked here.
- No header shows a Qt type (an identifier Q[A-Z]..., "Qt::" or a Qt include, direct or
  through a header of the tree, outside comments and strings; the list's "noms-non-qt" lines
  name the product's look-alikes) unless the list's "qt-visible" lines name it; a header
  named there that shows none is a fault too, so that the list stays honest. No source
  outside platform/ uses a Qt type.
- The units (a header and the source of the same name) of each folder of the list's
  "cycles-unites" lines include one another without a loop.
- The units of the tree of each folder of the list's "cycles-dossiers" lines include one
  another without a loop that runs through two of its folders or more.

A quoted include against the layers passes when an "exception" line names it (the including
file, the included file, and its reason in a comment); an exception that no include uses is
a fault, so that the list only shrinks.

Prints one fault per offending include, header or loop and exits 1; exits 2 when the list
itself is wrong.
"""

import argparse
import fnmatch
import glob
import os
import re
import sys

# Not product code: tests, tooling, build trees.
HORS_PRODUIT = {"tests", "bench", "fuzz", "build", "scripts", "cmake"}
EXTENSIONS = (".h", ".cpp")
INCLUSION = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
INCLUSION_SYSTEME = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# The folder whose modules alone may speak to Linux and Qt.
PORTE = "platform"

# The POSIX and Linux headers, by what they give; a name ending in "/" stands for its folder.
# The C and C++ standard headers (<time.h>, <signal.h>, <cstdio>...) stay allowed everywhere.
EN_TETES_POSIX = {
    "files and folders": "unistd.h fcntl.h dirent.h fnmatch.h glob.h ftw.h libgen.h utime.h",
    "processes and threads": "pthread.h sched.h semaphore.h spawn.h mqueue.h aio.h ucontext.h",
    "users and groups": "pwd.h grp.h shadow.h",
    "network": "netdb.h ifaddrs.h poll.h resolv.h netinet/ arpa/ net/ netpacket/",
    "loader": "dlfcn.h link.h elf.h",
    "terminals, sessions and log": "termios.h pty.h utmp.h utmpx.h syslog.h",
    "C library extensions": "malloc.h alloca.h execinfo.h mntent.h endian.h byteswap.h err.h"
    " error.h features.h strings.h langinfo.h iconv.h nl_types.h regex.h wordexp.h getopt.h"
    " paths.h sysexits.h",
    "kernel interfaces": "sys/ linux/ asm/ bits/ gnu/",
}
_POSIX = [n for noms in EN_TETES_POSIX.values() for n in noms.split()]
NOMS_POSIX = {n for n in _POSIX if not n.endswith("/")}
DOSSIERS_POSIX = tuple(n for n in _POSIX if n.endswith("/"))

# Where the installed Qt's headers may be: one folder per module (QtCore/, QtWidgets/...).
DOSSIERS_QT = ("/usr/include/*/qt6", "/usr/include/qt6", "/usr/local/include/qt6")
TYPE_QT = re.compile(r"\bQ[A-Z]\w*|\bQt\s*::")
MOT = re.compile(r"[0-9](?:'?[0-9A-Za-z_.])*|[A-Za-z_]\w*")
PREFIXE_LITTERAL = re.compile(r"(u8|u|U|L)?R?")
DIRECTIVES = {
    "qt",
    "qt-visible",
    "cycles-unites",
    "cycles-dossiers",
    "noms-non-qt",
    "bibliotheque",
    "exception",
}


class ListeInvalide(Exception):
    pass


class Liste:
    def __init__(self):
        self.couches = {}  # floor: set of floors it may include, in the order of the file
        self.qt = {}  # Qt module: set of floors that may include it
        self.qt_visibles = {}  # header: line of the list naming it
        self.cycles = {}  # folder: line of the list naming it
        self.cycles_dossiers = {}  # folder: line of the list naming it
        # (including file, included file): line of the list allowing that one include
        self.exceptions = {}
        self.noms_non_qt = []  # patterns of product names that look like Qt's
        # library: (its headers, a name ending in "/" for a folder; the floors that may
        # include them; the line of the list)
        self.bibliotheques = {}

    def bibliotheque_de(self, inclus):
        """The library that the list says the header belongs to, None for none."""
        for nom, (entetes, _, _) in self.bibliotheques.items():
            if any(inclus == e or (e.endswith("/") and inclus.startswith(e)) for e in entetes):
                return nom
        return None


def developper(couches, motif, nom, numero, couche):
    """The floors declared so far that the pattern names."""
    # A floor's name stands for its sub-floors too.
    trouvees = [
        c for c in couches if fnmatch.fnmatchcase(c, motif) or c.startswith(motif + "/")
    ]
    if not trouvees:
        raise ListeInvalide(
            f"{nom}:{numero} : « {motif} » ne désigne aucune couche déclarée plus haut que"
            f" « {couche} »"
        )
    return trouvees


def lire_couche(liste, couche, suite, nom, numero):
    if couche in liste.couches:
        raise ListeInvalide(f"{nom}:{numero} : couche « {couche} » déjà déclarée")
    permises = set()
    for motif in suite.split():
        # Only floors declared above: the list is its own topological order.
        permises.update(developper(liste.couches, motif, nom, numero, couche))
    liste.couches[couche] = permises


def lire_qt(liste, modules, suite, nom, numero):
    if not modules or not all(m.startswith("Qt") for m in modules):
        raise ListeInvalide(f"{nom}:{numero} : « qt QtModule...: modules de {PORTE}/ » attendu")
    couches = set()
    for motif in suite.split():
        couches.update(developper(liste.couches, motif, nom, numero, "qt"))
    for couche in sorted(couches):
        if not couche.startswith(PORTE + "/"):
            raise ListeInvalide(
                f"{nom}:{numero} : « {couche} » n'est pas un module de {PORTE}/ : Qt n'entre"
                f" que par {PORTE}/"
            )
    for module in modules:
        if module in liste.qt:
            raise ListeInvalide(f"{nom}:{numero} : module Qt « {module} » déjà déclaré")
        liste.qt[module] = couches


def chevauchent(a, b):
    """Whether two header names of the list share a header (a name ending in "/" is a
    folder)."""
    return a == b or any(x.endswith("/") and y.startswith(x) for x, y in ((a, b), (b, a)))


def lire_bibliotheque(liste, arguments, suite, nom, numero):
    if len(arguments) < 2 or not suite.split():
        raise ListeInvalide(
            f"{nom}:{numero} : « bibliotheque Nom en-têtes...: modules de {PORTE}/ » attendu"
        )
    bibliotheque, entetes = arguments[0], arguments[1:]
    if bibliotheque in liste.bibliotheques:
        raise ListeInvalide(
            f"{nom}:{numero} : bibliothèque « {bibliotheque} » déjà déclarée"
        )
    donnes = [e for es, _, _ in liste.bibliotheques.values() for e in es]
    for entete in entetes:
        if any(chevauchent(entete, e) for e in donnes):
            raise ListeInvalide(
                f"{nom}:{numero} : en-têtes « {entete} » déjà donnés à une autre"
                " bibliothèque"
            )
    couches = set()
    for motif in suite.split():
        couches.update(developper(liste.couches, motif, nom, numero, "bibliotheque"))
    for couche in sorted(couches):
        if not couche.startswith(PORTE + "/"):
            raise ListeInvalide(
                f"{nom}:{numero} : « {couche} » n'est pas un module de {PORTE}/ :"
                f" {bibliotheque} n'entre que par {PORTE}/"
            )
    liste.bibliotheques[bibliotheque] = (entetes, couches, numero)


def lire_exception(liste, arguments, suite, raison, nom, numero):
    chemins = suite.split()
    if arguments or len(chemins) != 2:
        raise ListeInvalide(
            f"{nom}:{numero} : « exception: fichier fichier-inclus  # raison » attendu"
        )
    if not raison:
        raise ListeInvalide(f"{nom}:{numero} : exception sans sa raison (« # raison »)")
    cle = (chemins[0], chemins[1])
    if cle in liste.exceptions:
        raise ListeInvalide(f"{nom}:{numero} : exception « {cle[0]} {cle[1]} » déjà nommée")
    liste.exceptions[cle] = numero


def lire_directive(liste, mot, arguments, suite, nom, numero, raison=""):
    if mot == "exception":
        lire_exception(liste, arguments, suite, raison, nom, numero)
        return
    if mot == "qt":
        lire_qt(liste, arguments, suite, nom, numero)
        return
    if mot == "bibliotheque":
        lire_bibliotheque(liste, arguments, suite, nom, numero)
        return
    if arguments or not suite.split():
        raise ListeInvalide(f"{nom}:{numero} : « {mot}: ... » attendu")
    if mot == "noms-non-qt":
        liste.noms_non_qt.extend(suite.split())
        return
    table = {
        "qt-visible": liste.qt_visibles,
        "cycles-unites": liste.cycles,
        "cycles-dossiers": liste.cycles_dossiers,
    }[mot]
    for chemin in (c.rstrip("/") for c in suite.split()):
        if chemin in table:
            raise ListeInvalide(f"{nom}:{numero} : « {chemin} » déjà nommé ({mot})")
        table[chemin] = numero


def lire_liste(chemin, nom):
    liste = Liste()
    with open(chemin, encoding="utf-8") as f:
        for numero, ligne in enumerate(f, 1):
            ligne, _, commentaire = ligne.partition("#")
            ligne = ligne.strip()
            if not ligne:
                continue
            tete, deux_points, suite = ligne.partition(":")
            mots = tete.split()
            if not deux_points or not mots or (len(mots) > 1 and mots[0] not in DIRECTIVES):
                raise ListeInvalide(f"{nom}:{numero} : « couche: couches permises » attendu")
            if mots[0] in DIRECTIVES:
                lire_directive(liste, mots[0], mots[1:], suite, nom, numero, commentaire.strip())
            else:
                lire_couche(liste, mots[0], suite, nom, numero)
    return liste


def couche_de(relatif, couches):
    """The floor of a file: the nearest declared floor among its folders. A folder split into
    sub-floors holds its files in them: a file of an undeclared sub-folder belongs to that
    folder, which the list lacks."""
    dossiers = relatif.split("/")[:-1]

    def scinde(couche):
        return any(k.startswith(couche + "/") for k in couches)

    for n in range(len(dossiers), 0, -1):
        couche = "/".join(dossiers[:n])
        if couche in couches:
            return "/".join(dossiers) if n < len(dossiers) and scinde(couche) else couche
    if dossiers and scinde(dossiers[0]):
        return "/".join(dossiers)
    return dossiers[0] if dossiers else relatif


def est_arbre_de_build(dossier):
    return os.path.isfile(os.path.join(dossier, "CMakeCache.txt"))


def fichiers_produit(racine):
    for dossier_haut in sorted(os.listdir(racine)):
        chemin_haut = os.path.join(racine, dossier_haut)
        if (
            dossier_haut.startswith(".")
            or dossier_haut in HORS_PRODUIT
            or not os.path.isdir(chemin_haut)
            or est_arbre_de_build(chemin_haut)
        ):
            continue
        for dossier, sous_dossiers, fichiers in os.walk(chemin_haut):
            sous_dossiers[:] = sorted(
                d
                for d in sous_dossiers
                if not d.startswith(".") and not est_arbre_de_build(os.path.join(dossier, d))
            )
            for fichier in sorted(fichiers):
                if fichier.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(dossier, fichier), racine).replace(
                        os.sep, "/"
                    )


def resoudre(racine, relatif, inclus):
    """The included file as the compiler finds it: beside the includer first, then from the
    root (the only include folder); None when it is not in the tree."""
    for base in (os.path.dirname(os.path.join(racine, relatif)), racine):
        candidat = os.path.normpath(os.path.join(base, inclus))
        trouve = os.path.relpath(candidat, racine).replace(os.sep, "/")
        if os.path.isfile(candidat) and not trouve.startswith("../"):
            return trouve
    return None


def modules_qt(dossier):
    """{header name: Qt module} from the installed Qt's include folder (empty without one)."""
    if dossier is None:
        trouves = [d for motif in DOSSIERS_QT for d in sorted(glob.glob(motif))]
        dossier = trouves[0] if trouves else None
    table = {}
    if dossier is None or not os.path.isdir(dossier):
        return table
    for module in sorted(os.listdir(dossier)):
        chemin = os.path.join(dossier, module)
        if module.startswith("Qt") and os.path.isdir(chemin):
            # <QtWidgets>: the module's own header, whatever the folder holds.
            table[module] = module
    for module in sorted(table):
        for fichier in os.listdir(os.path.join(dossier, module)):
            if fichier[:1] in ("q", "Q"):
                table.setdefault(fichier, module)
    return table


def module_de(inclus, table_qt):
    """The Qt module of an angle include, "" for a Qt header of no known module, None for a
    header that is not Qt's."""
    premier, barre, _ = inclus.partition("/")
    if barre:
        return premier if re.fullmatch(r"Qt\w+", premier) else None
    if inclus in table_qt:
        return table_qt[inclus]
    return "" if re.fullmatch(r"Q[A-Z]\w*|Qt\w*", inclus) else None


def est_posix(inclus):
    return inclus in NOMS_POSIX or inclus.startswith(DOSSIERS_POSIX)


def inclusions(racine, relatif):
    """The file's text and [(line, form, include, file of the tree it reaches or None,
    quoted)] of its includes; the form is the include as written, <x> or "x"."""
    with open(os.path.join(racine, relatif), encoding="utf-8", errors="replace") as f:
        texte = f.read()
    trouvees = []
    for numero, ligne in enumerate(texte.split("\n"), 1):
        m = INCLUSION.match(ligne)
        if m:
            inclus = m.group(1)
            cible = resoudre(racine, relatif, inclus)
            trouvees.append((numero, f'"{inclus}"', inclus, cible, True))
        m = INCLUSION_SYSTEME.match(ligne)
        if m:
            trouvees.append((numero, f"<{m.group(1)}>", m.group(1), None, False))
    return texte, trouvees


class Verification:
    def __init__(self, racine, liste, nom_liste, table_qt):
        self.racine = racine
        self.liste = liste
        self.nom_liste = nom_liste
        self.table_qt = table_qt
        self.exceptions_vues = set()
        self.fautes = []
        self.lus = {}  # file: its text and includes
        self.qt_atteint = {}  # file: {Qt module: (file, line, form)} it reaches

    def lire(self, relatif):
        if relatif not in self.lus:
            self.lus[relatif] = inclusions(self.racine, relatif)
        return self.lus[relatif]

    def qt_direct(self, relatif):
        """[(line, form, module)] of the file's own Qt includes; a quoted include of no file
        of the tree is one when it names a Qt header."""
        return [
            (numero, forme, module)
            for numero, forme, inclus, cible, _ in self.lire(relatif)[1]
            if cible is None and (module := module_de(inclus, self.table_qt)) is not None
        ]

    def qt_par_inclusion(self, relatif):
        """{Qt module: (file, line, form)} of the Qt includes that including the file brings,
        its own and those of the files of the tree it includes, the nearest first."""
        if relatif in self.qt_atteint:
            return self.qt_atteint[relatif]
        atteints = {}
        vus = {relatif}
        file = [relatif]
        while file:
            suivante = []
            for courant in file:
                for numero, forme, module in self.qt_direct(courant):
                    atteints.setdefault(module, (courant, numero, forme))
                for _, _, _, cible, _ in self.lire(courant)[1]:
                    if cible is not None and cible not in vus:
                        vus.add(cible)
                        suivante.append(cible)
            file = suivante
        self.qt_atteint[relatif] = atteints
        return atteints

    def inclusion_quotee(self, relatif, source, numero, inclus, cible):
        destination = couche_de(cible, self.liste.couches)
        if destination == source or destination in self.liste.couches[source]:
            return
        if (relatif, cible) in self.liste.exceptions:
            self.exceptions_vues.add((relatif, cible))
            return
        self.fautes.append(
            f'{relatif}:{numero} : {source} -> {destination} (#include "{inclus}")'
            f" non permis par {self.nom_liste}"
        )

    def qt_par_entete(self, relatif, source, numero, inclus, cible):
        """The faults of Qt reached through a file of the tree; the names it shows."""
        atteints = self.qt_par_inclusion(cible)
        if not atteints:
            return []
        debut = f"{relatif}:{numero} : {source} -> "
        if not source.startswith(PORTE + "/"):
            origine, ligne, forme = next(iter(atteints.values()))
            self.fautes.append(
                f'{debut}Qt par "{inclus}" ({origine}:{ligne} : #include {forme}) : Qt ne'
                f" s'atteint que par {PORTE}/"
            )
            return []
        for module, (origine, ligne, forme) in sorted(atteints.items()):
            # A Qt header of no known module is a fault where it is included.
            if module and source not in self.liste.qt.get(module, ()):
                self.fautes.append(
                    f'{debut}{module} par "{inclus}" ({origine}:{ligne} : #include {forme})'
                    f" non permis par {self.nom_liste}"
                )
        return [(numero, f'{forme} par "{inclus}"') for _, _, forme in atteints.values()]

    def inclusion_systeme(self, relatif, source, numero, inclus, forme):
        dans_porte = source.startswith(PORTE + "/")
        debut = f"{relatif}:{numero} : {source} -> "
        bibliotheque = self.liste.bibliotheque_de(inclus)
        if bibliotheque is not None:
            _, couches, ligne = self.liste.bibliotheques[bibliotheque]
            if source not in couches:
                portes = ", ".join(sorted(couches))
                self.fautes.append(
                    f"{debut}{bibliotheque} (#include {forme}) : {bibliotheque} ne s'atteint"
                    f" que par {portes} ({self.nom_liste}:{ligne})"
                )
            return
        module = module_de(inclus, self.table_qt)
        if module is None:
            if est_posix(inclus) and not dans_porte:
                self.fautes.append(
                    f"{debut}Linux (#include {forme}) : le système ne s'atteint que par"
                    f" {PORTE}/"
                )
        elif not dans_porte:
            self.fautes.append(f"{debut}Qt (#include {forme}) : Qt ne s'atteint que par {PORTE}/")
        elif not module:
            sans_qt = "" if self.table_qt else " (aucun Qt installé trouvé : --qt)"
            self.fautes.append(f"{debut}Qt (#include {forme}) : module Qt inconnu{sans_qt}")
        elif source not in self.liste.qt.get(module, ()):
            self.fautes.append(
                f"{debut}{module} (#include {forme}) non permis par {self.nom_liste}"
            )

    def fichier(self, relatif):
        source = couche_de(relatif, self.liste.couches)
        if source not in self.liste.couches:
            self.fautes.append(f"{relatif} : couche « {source} » absente de {self.nom_liste}")
            return
        texte, trouvees = self.lire(relatif)
        # What the file shows of Qt beyond its text: quoted Qt includes, Qt through headers.
        montres = []
        for numero, forme, inclus, cible, quotee in trouvees:
            if cible is not None:
                self.inclusion_quotee(relatif, source, numero, inclus, cible)
                montres.extend(self.qt_par_entete(relatif, source, numero, inclus, cible))
                continue
            self.inclusion_systeme(relatif, source, numero, inclus, forme)
            if quotee and module_de(inclus, self.table_qt) is not None:
                montres.append((numero, forme))
        # Outside platform/, a Qt include is already a fault of its own.
        dans_porte = source.startswith(PORTE + "/")
        if relatif.endswith(".h"):
            self.types_qt(relatif, texte, dans_porte, montres if dans_porte else [])
        elif not dans_porte:
            self.qt_hors_porte(relatif, texte)

    def qt_hors_porte(self, relatif, texte):
        # A Qt type reached through a platform header is Qt all the same.
        vus = noms_qt(texte, self.table_qt, self.liste.noms_non_qt, False)
        if vus:
            noms = ", ".join(sorted({n for _, n in vus}))
            self.fautes.append(
                f"{relatif}:{vus[0][0]} : source utilisant Qt ({noms}) : Qt ne s'atteint que"
                f" par {PORTE}/"
            )

    def types_qt(self, relatif, texte, inclusions, montres):
        vus = sorted(noms_qt(texte, self.table_qt, self.liste.noms_non_qt, inclusions) + montres)
        permis = relatif in self.liste.qt_visibles
        if vus and not permis:
            noms = ", ".join(sorted({n for _, n in vus}))
            self.fautes.append(
                f"{relatif}:{vus[0][0]} : en-tête montrant Qt ({noms}) absent des lignes"
                f" « qt-visible » de {self.nom_liste}"
            )
        elif permis and not vus:
            self.fautes.append(
                f"{relatif} : nommé par {self.nom_liste}:{self.liste.qt_visibles[relatif]}"
                f" (qt-visible) mais ne montre aucun type Qt"
            )


def morceau(texte, i):
    """The end of the token at i, and whether it stays: comments and literals go. A number
    keeps its digit separators, and an encoding or raw prefix goes with its literal."""
    if texte.startswith("//", i):
        fin = texte.find("\n", i)
        return (len(texte) if fin < 0 else fin), False
    if texte.startswith("/*", i):
        fin = texte.find("*/", i + 2)
        return (len(texte) if fin < 0 else fin + 2), False
    if texte[i] in "\"'":
        return fin_litteral(texte, i, False), False
    m = MOT.match(texte, i)
    if not m:
        return i + 1, True
    fin = m.end()
    if texte[fin : fin + 1] in ('"', "'") and PREFIXE_LITTERAL.fullmatch(m.group(0)):
        return fin_litteral(texte, fin, m.group(0).endswith("R")), False
    return fin, True


def sans_commentaires_ni_chaines(texte):
    """The text with its comments and its string and character literals blanked, line feeds
    kept so that line numbers hold."""
    sortie = []
    i = 0
    while i < len(texte):
        fin, garde = morceau(texte, i)
        sortie.append(texte[i:fin] if garde else re.sub(r"[^\n]", " ", texte[i:fin]))
        i = fin
    return "".join(sortie)


def fin_litteral(texte, debut, brut):
    """The end of the literal whose opening quote is at debut."""
    guillemet = texte[debut]
    if brut and guillemet == '"':
        parenthese = texte.find("(", debut)
        if parenthese >= 0:
            fin = texte.find(")" + texte[debut + 1 : parenthese] + '"', parenthese)
            if fin >= 0:
                return fin + parenthese - debut + 1
    i = debut + 1
    while i < len(texte) and texte[i] not in (guillemet, "\n"):
        i += 2 if texte[i] == "\\" else 1
    return min(i + 1, len(texte))


def noms_qt(texte, table_qt, noms_non_qt, inclusions):
    """[(line, name)] of the Qt types the text shows, and of its Qt includes if asked."""
    vus = []
    lignes = sans_commentaires_ni_chaines(texte).split("\n")
    for numero, ligne in enumerate(lignes, 1):
        m = INCLUSION_SYSTEME.match(ligne)
        if m and module_de(m.group(1), table_qt) is not None:
            if inclusions:
                vus.append((numero, f"<{m.group(1)}>"))
            continue
        for trouve in TYPE_QT.finditer(ligne):
            nom = re.sub(r"\s+", "", trouve.group(0))
            if not any(fnmatch.fnmatchcase(nom, motif) for motif in noms_non_qt):
                vus.append((numero, nom))
    return vus


def unites_du_dossier(racine, dossier):
    """{unit: [its files]} of the folder (not its sub-folders)."""
    unites = {}
    chemin = os.path.join(racine, dossier)
    for fichier in sorted(os.listdir(chemin)):
        base, extension = os.path.splitext(fichier)
        if extension in EXTENSIONS and os.path.isfile(os.path.join(chemin, fichier)):
            unites.setdefault(base, []).append(f"{dossier}/{fichier}")
    return unites


def graphe_des_unites(racine, unites, unite_de):
    """{unit: {unit it depends on: (file:line, include)}} among the units given (name: files);
    unite_de names the unit of an included header, or None outside them. A header's include
    is named before its source's."""
    graphe = {u: {} for u in unites}
    for unite, fichiers in unites.items():
        for relatif in sorted(fichiers, key=lambda f: not f.endswith(".h")):
            with open(os.path.join(racine, relatif), encoding="utf-8", errors="replace") as f:
                for numero, ligne in enumerate(f, 1):
                    m = INCLUSION.match(ligne)
                    cible = m and resoudre(racine, relatif, m.group(1))
                    if not cible or not cible.endswith(".h"):
                        continue
                    autre = unite_de(cible)
                    if autre is not None and autre != unite and autre in graphe:
                        graphe[unite].setdefault(autre, (f"{relatif}:{numero}", m.group(1)))
    return graphe


def graphe_unites(racine, dossier):
    """The units inside the folder, a unit named by its file name without extension."""
    return graphe_des_unites(
        racine, unites_du_dossier(racine, dossier),
        lambda cible: os.path.splitext(os.path.basename(cible))[0]
        if os.path.dirname(cible) == dossier else None)


def lignes_boucle(graphe, composante, entete):
    """A loop's fault: its heading, then each include that closes it."""
    lignes = [entete]
    for unite in composante:
        for autre, (endroit, inclus) in sorted(graphe[unite].items()):
            if autre in composante:
                lignes.append(f'    {unite} -> {autre} : {endroit} (#include "{inclus}")')
    return "\n".join(lignes)


def composantes_fortes(graphe):
    """The strongly connected components of more than one unit (Tarjan, iterative)."""
    index, bas, pile, sur_pile, composantes = {}, {}, [], set(), []
    for depart in sorted(graphe):
        if depart in index:
            continue
        travail = [(depart, iter(sorted(graphe[depart])))]
        index[depart] = bas[depart] = len(index)
        pile.append(depart)
        sur_pile.add(depart)
        while travail:
            unite, suivants = travail[-1]
            suivant = next(suivants, None)
            if suivant is None:
                travail.pop()
                if travail:
                    bas[travail[-1][0]] = min(bas[travail[-1][0]], bas[unite])
                if bas[unite] == index[unite]:
                    composante = []
                    while True:
                        u = pile.pop()
                        sur_pile.discard(u)
                        composante.append(u)
                        if u == unite:
                            break
                    if len(composante) > 1:
                        composantes.append(sorted(composante))
            elif suivant not in index:
                index[suivant] = bas[suivant] = len(index)
                pile.append(suivant)
                sur_pile.add(suivant)
                travail.append((suivant, iter(sorted(graphe[suivant]))))
            elif suivant in sur_pile:
                bas[unite] = min(bas[unite], index[suivant])
    return sorted(composantes)


def verifier_cycles(racine, dossier):
    graphe = graphe_unites(racine, dossier)
    return [
        lignes_boucle(graphe, composante,
                      f"{dossier} : boucle d'inclusions entre {len(composante)} unités :"
                      f" {', '.join(composante)}")
        for composante in composantes_fortes(graphe)
    ]


def graphe_unites_arbre(racine, dossier):
    """The units of the folder and its sub-folders, a unit named by its path without
    extension."""
    unites = {}
    for chemin, sous_dossiers, fichiers in os.walk(os.path.join(racine, dossier)):
        sous_dossiers.sort()
        relatif = os.path.relpath(chemin, racine).replace(os.sep, "/")
        for fichier in sorted(fichiers):
            base, extension = os.path.splitext(fichier)
            if extension in EXTENSIONS:
                unites.setdefault(f"{relatif}/{base}", []).append(f"{relatif}/{fichier}")
    return graphe_des_unites(racine, unites, lambda cible: os.path.splitext(cible)[0])


def verifier_cycles_dossiers(racine, dossier):
    """The loops among the units of the folder's tree that run through two folders or more:
    a loop inside one folder is that folder's business."""
    graphe = graphe_unites_arbre(racine, dossier)
    fautes = []
    for composante in composantes_fortes(graphe):
        dossiers = sorted({os.path.dirname(u) for u in composante})
        if len(dossiers) >= 2:
            fautes.append(lignes_boucle(
                graphe, composante,
                f"{dossier} : boucle d'inclusions entre {len(dossiers)} dossiers"
                f" ({', '.join(dossiers)}) : {', '.join(composante)}"))
    return fautes


def verifier_liste_sur_arbre(racine, liste, nom_liste):
    """The files and folders the directives name exist."""
    for chemin, numero in liste.qt_visibles.items():
        if not chemin.endswith(".h") or not os.path.isfile(os.path.join(racine, chemin)):
            raise ListeInvalide(
                f"{nom_liste}:{numero} : « {chemin} » n'est pas un en-tête de l'arbre"
            )
    for (fichier, inclus), numero in liste.exceptions.items():
        for chemin in (fichier, inclus):
            if not os.path.isfile(os.path.join(racine, chemin)):
                raise ListeInvalide(
                    f"{nom_liste}:{numero} : « {chemin} » n'est pas un fichier de l'arbre"
                )
    dossiers = list(liste.cycles.items()) + list(liste.cycles_dossiers.items())
    for dossier, numero in dossiers:
        if not os.path.isdir(os.path.join(racine, dossier)):
            raise ListeInvalide(
                f"{nom_liste}:{numero} : « {dossier} » n'est pas un dossier de l'arbre"
            )


def verifier(racine, liste, nom_liste, table_qt):
    verification = Verification(racine, liste, nom_liste, table_qt)
    nombre = 0
    for relatif in fichiers_produit(racine):
        nombre += 1
        verification.fichier(relatif)
    for dossier in liste.cycles:
        verification.fautes.extend(verifier_cycles(racine, dossier))
    for dossier in liste.cycles_dossiers:
        verification.fautes.extend(verifier_cycles_dossiers(racine, dossier))
    # An exception that nothing uses any more goes, so that the list stays short.
    for (fichier, inclus), numero in sorted(liste.exceptions.items(), key=lambda e: e[1]):
        if (fichier, inclus) not in verification.exceptions_vues:
            verification.fautes.append(
                f"{nom_liste}:{numero} : exception « {fichier} {inclus} » inutile : l'inclusion"
                " suit les couches ou n'existe plus"
            )
    return nombre, verification.fautes


def main():
    racine_depot = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parseur = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parseur.add_argument("--racine", default=racine_depot, help="tree to check")
    parseur.add_argument("--liste", help="list of layers (RACINE/couches.txt by default)")
    parseur.add_argument("--qt", help="the installed Qt's include folder (found by default)")
    args = parseur.parse_args()
    racine = os.path.abspath(args.racine)
    liste_chemin = args.liste or os.path.join(racine, "couches.txt")
    nom_liste = os.path.basename(liste_chemin)
    try:
        liste = lire_liste(liste_chemin, nom_liste)
        verifier_liste_sur_arbre(racine, liste, nom_liste)
    except OSError as e:
        print(f"Couches : {liste_chemin} illisible ({e.strerror})", file=sys.stderr)
        return 2
    except ListeInvalide as e:
        print(f"Couches : {e}", file=sys.stderr)
        return 2
    nombre, fautes = verifier(racine, liste, nom_liste, modules_qt(args.qt))
    for faute in fautes:
        print(faute, file=sys.stderr)
    if fautes:
        print(f"Couches : {len(fautes)} faute(s) dans {nombre} fichiers.", file=sys.stderr)
        return 1
    print(f"Couches : {nombre} fichiers, toutes les inclusions suivent {nom_liste}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
