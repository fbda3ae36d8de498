-- The demo firm's cities list holds the towns its counterparties are in, so
-- that a workplace, a tax office or an address can pick its town from it.
INSERT INTO Miasta (NazwaMiasta, IdnKraju)
SELECT DISTINCT k.NazwaMiasta, 'PL'
  FROM kontrah k
 WHERE k.NazwaMiasta <> ''
   AND NOT EXISTS (SELECT 1 FROM Miasta m WHERE m.NazwaMiasta = k.NazwaMiasta);
