-- The search rows of the counterparties already in the database (a database
-- made before the similar-counterparty search kept them); running it again
-- makes them anew.
INSERT INTO kontrah_szukaj (GUID, symbol, deleted, ugrpGUID, tekst)
SELECT K.GUID, K.symbol, K.deleted, K.ugrpGUID,
       CONCAT_WS(' ', K.symbol, K.nazwa, K.NazwaMiasta, K.ulica, K.nip, REPLACE(REPLACE(K.nip, '-', ''), ' ', ''),
                 (SELECT GROUP_CONCAT(C.adres SEPARATOR ' ') FROM kontakty C WHERE C.kontrGUID = K.GUID AND C.adres <> ''))
  FROM kontrah K
ON DUPLICATE KEY UPDATE symbol = VALUES(symbol), deleted = VALUES(deleted), ugrpGUID = VALUES(ugrpGUID),
                        tekst = VALUES(tekst);
