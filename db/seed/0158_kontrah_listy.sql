-- The register's kept lists made again from the rows, so that a database
-- loaded before their triggers (or rows written around them) shows them
-- right; the triggers keep them from then on.
DELETE FROM kontrah_listy;
INSERT INTO kontrah_listy (KontrGUID, branze)
  SELECT kontrGUID, LEFT(GROUP_CONCAT(treenode ORDER BY idn), 250) FROM kontrah_branze WHERE kontrGUID <> '' GROUP BY kontrGUID;
INSERT INTO kontrah_listy (KontrGUID, konta_bankowe)
  SELECT kontrGUID, LEFT(GROUP_CONCAT(NrRachunku ORDER BY idn), 250) FROM rachbankowe WHERE kontrGUID <> '' GROUP BY kontrGUID
  ON DUPLICATE KEY UPDATE konta_bankowe = VALUES(konta_bankowe);
INSERT INTO kontrah_listy (KontrGUID, ile_doc)
  SELECT Klucz, COUNT(*) FROM dokumenty WHERE Tabela = 'kontrah' AND Klucz <> '' GROUP BY Klucz
  ON DUPLICATE KEY UPDATE ile_doc = VALUES(ile_doc);
INSERT INTO kontrah_listy (KontrGUID, mail_efaktura)
  SELECT kontrGUID, GROUP_CONCAT(adres ORDER BY idn) FROM kontakty WHERE kontrGUID <> '' AND typ_medium = 3 AND nieaktywny = 0
     AND opis LIKE 'e%faktur%' AND adres LIKE '%@%' GROUP BY kontrGUID
  ON DUPLICATE KEY UPDATE mail_efaktura = VALUES(mail_efaktura);
