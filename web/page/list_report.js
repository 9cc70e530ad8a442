// What the page says, in French, when a run with the player's own list ends with the game's
// fatal report ("Error 62 at pgm-ctr: 43", or "Error 7" alone): what it means and what to do,
// by the report's error number and step.
const convert =
  'Le plus souvent, les lignes du fichier se terminent par LF seul (comme sous Linux ou ' +
  'macOS)\u00a0: enregistrez-le avec des fins de ligne CR LF (Windows), par exemple avec ' +
  '«\u00a0unix2dos list.qrl\u00a0», ou dans un éditeur qui propose les fins de ligne CR LF.';
const closePrograms = 'Fermez des onglets ou des programmes, puis rechargez la page.';
const pickAgain = 'Choisissez de nouveau le fichier, ou revenez à la liste fournie.';

// A number as French writes it: 32 750.
export const inFrench = (number) => number.toLocaleString('fr-FR');

// By error number and step; a step of null stands for any step of that number. `facts` are the
// module's, which give a list's limits.
export const explanations = (facts) => [
  { number: 53, step: 14, means: "Le jeu n'a trouvé aucune liste de mots.", todo: pickAgain },
  {
    number: 62,
    step: 25,
    means: 'La liste est vide, ou elle commence par un caractère Ctrl-Z.',
    todo: 'Mettez des mots dans la liste, un par ligne.',
  },
  {
    number: 62,
    step: 43,
    means:
      'La liste ne contient aucun mot que le jeu puisse tirer\u00a0: aucune ligne après la ' +
      "première n'a au moins 7 caractères, ou la deuxième ligne est trop longue ou ne se termine " +
      'jamais.',
    todo: convert,
  },
  {
    number: 15,
    step: 23,
    means: `La première ligne de la liste dépasse ${inFrench(facts.longestLine)} caractères.`,
    todo: `C'est le plus souvent une grande liste aux fins de ligne LF seul. ${convert}`,
  },
  {
    number: 75,
    step: 15,
    means: 'La liste fournie avec le jeu ne peut pas être lue.',
    todo: 'Rechargez la page.',
  },
  {
    number: 75,
    step: null,
    means: 'Le fichier ne peut pas être lu.',
    todo: 'Choisissez un fichier ordinaire que vous avez le droit de lire.',
  },
  {
    number: 76,
    step: null,
    means: 'Le fichier ne mène à aucun fichier lisible.',
    todo: 'Choisissez un fichier ordinaire que vous avez le droit de lire.',
  },
  {
    number: 72,
    step: null,
    means: "Une erreur d'entrée-sortie a interrompu la lecture de la liste.",
    todo: 'Copiez de nouveau la liste depuis un disque qui fonctionne, puis choisissez-la encore.',
  },
  { number: 67, step: null, means: 'Trop de fichiers sont ouverts.', todo: closePrograms },
  { number: 7, step: null, means: 'Il ne reste plus de mémoire.', todo: closePrograms },
];

const other = {
  means: "Le jeu s'est arrêté sur une erreur en lisant votre liste.",
  todo:
    'Vérifiez que le fichier est bien une liste de mots faite comme ci-dessous, ou revenez à la ' +
    'liste fournie.',
};

// What `report` ({ number, step }) means and what to do about it, by the module's `facts`.
export function explain(report, facts) {
  const known = explanations(facts);
  const entry =
    known.find((row) => row.number === report.number && row.step === report.step) ??
    known.find((row) => row.number === report.number && row.step === null) ??
    other;
  return { means: entry.means, todo: entry.todo };
}
