#!/usr/bin/env python3
"""Build data/list.qrl, the word list Quirlane draws its secret words from.

Sources (both free; see data/README.md):

  * French words ranked by frequency, from the npm package
    @zxcvbn-ts/language-fr 4.1.2 (MIT; its commonWords.json is derived
    from OpenSubtitles 2024 via OPUS, ODC-BY):
        mkdir -p /tmp/wordlist && cd /tmp/wordlist
        npm pack @zxcvbn-ts/language-fr@4.1.2
        tar xzf zxcvbn-ts-language-fr-4.1.2.tgz
    which gives /tmp/wordlist/package/src/commonWords.json.

  * The French dictionary of Debian's wfrench package (1.2.7-2, GPL-2+):
        apt-get install -y wfrench
    which gives /usr/share/dict/french.

Run from anywhere:
    python3 tools/make_word_list.py [FREQUENCY_LIST [DICTIONARY [OUTPUT]]]

A word is kept when it has exactly six letters a-z, the dictionary holds it
exactly as written (so no accent-stripped forms and no proper names, which
the dictionary capitalises), and it is not in BLOCKED below.  The 999 most
frequent such words are written in frequency order after a header line, one
per line, each preceded by a space, every line ending in CR LF.  The same
inputs always give the same bytes.
"""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_FREQUENCY = "/tmp/wordlist/package/src/commonWords.json"
DEFAULT_DICTIONARY = "/usr/share/dict/french"
DEFAULT_OUTPUT = ROOT / "data" / "list.qrl"

WORD_COUNT = 999
HEADER = " Quirlane - 999 mots courants de six lettres"

# Words no one wants to meet as a secret word, or that are not everyday French
# words, by group: insults, slurs and vulgar words; sexual words; death,
# violence and illness; drugs and alcohol; slang and clipped words; names and
# nationalities the dictionary also holds in lower case; foreign words.
BLOCKED = set("""
    abruti  batard  bicots  branle  bordel  burnes  chiant  chibre  connes
    cretin  crotte  encule  fesses  fiotte  foirer  foutez  foutra  foutre
    foutue  foutus  gitans  gogols  gosses  gouine  gueule  idiote  idiots
    merdes  mongol  negres  negros  nibars  nichon  niquer  niquez  ordure
    pisser  pouffe  putain  queues  ratons  salaud  salope  suceur  trique
    youpin

    abuser  baiser  baises  bander  capote  catins  chatte  drague  garces
    orgies  pornos  sexuel  sperme  string  vagins  vierge  violee  violer

    agonie  bombes  cancer  crever  martyr  morgue  mortel  mortes  mourez
    mourir  mourra  nazies  noyade  otages  pendre  pendus  saigne  tireur
    trauma  tuerai  tuerie  tueurs  tueuse  tumeur

    alcool  bourre  cartel  cigare  cognac  dealer  drogue  joints  pilule
    saoule  scotch  sherry  whisky

    flippe  fumier  maudit  marrer  pognon  restau  sympas  toubib  vaudou

    arabes  boston  canada  carter  cassie  christ  claude  dallas  dalton
    franco  gloria  golden  gracie  harper  hunter  indien  jasper  jeanne
    jersey  joseph  julien  lester  louise  margot  marina  martin  merlin
    oxford  palmer  panama  pascal  romain  russes  sierra  suisse  yankee

    bunker  design  ghetto  hacker  hockey  leader  square  sushis  timing
    zombie
""".split())


def usage(message):
    sys.exit(f"{message}\nusage: {sys.argv[0]} "
             f"[FREQUENCY_LIST [DICTIONARY [OUTPUT]]]\n"
             f"defaults: {DEFAULT_FREQUENCY} {DEFAULT_DICTIONARY} "
             f"{DEFAULT_OUTPUT}")


def read_frequency_list(path):
    text = Path(path).read_text(encoding="utf-8")
    if text.lstrip().startswith("["):
        return json.loads(text)
    return text.split()


def main(argv):
    if len(argv) > 3 or any(a in ("-h", "--help") for a in argv):
        usage("Writes Quirlane's word list.")
    frequency, dictionary, output = (
        argv + [DEFAULT_FREQUENCY, DEFAULT_DICTIONARY, DEFAULT_OUTPUT][len(argv):])
    for path in (frequency, dictionary):
        if not Path(path).is_file():
            usage(f"error: {path} not found (see the top of this script).")

    known = set(Path(dictionary).read_text(encoding="utf-8").split("\n"))
    words = []
    for word in read_frequency_list(frequency):
        if (re.fullmatch(r"[a-z]{6}", word) and word in known
                and not word.endswith("qu")  # elided forms: puisqu', quelqu'
                and word not in BLOCKED and word not in words):
            words.append(word)
            if len(words) == WORD_COUNT:
                break
    if len(words) < WORD_COUNT:
        sys.exit(f"error: only {len(words)} words survive, "
                 f"{WORD_COUNT} are needed.")

    lines = [HEADER] + [" " + word for word in words]
    Path(output).write_bytes("".join(l + "\r\n" for l in lines).encode("ascii"))
    print(f"wrote {output}: {len(lines)} lines")


if __name__ == "__main__":
    main(sys.argv[1:])
