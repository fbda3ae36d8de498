-- The register's kept lists made again from the rows, so that a database
-- loaded before their triggers (or rows written around them) shows them
-- right; the triggers keep them from then on. Each list keeps the highest
-- key of the rows it was made from.
DELETE FROM @AUTH@.kontrah_listy;
INSERT INTO @AUTH@.kontrah_listy (KontrGUID, branze, branze_idn)
  SELECT kontrGUID, LEFT(GROUP_CONCAT(treenode ORDER BY idn), 250), MAX(idn) FROM kontrah_branze WHERE kontrGUID <> ''
   GROUP BY kontrGUID;
INSERT INTO @AUTH@.kontrah_listy (KontrGUID, konta_bankowe, konta_idn)
  SELECT kontrGUID, LEFT(GROUP_CONCAT(NrRachunku ORDER BY idn), 250), MAX(idn) FROM rachbankowe WHERE kontrGUID <> ''
   GROUP BY kontrGUID
  ON DUPLICATE KEY UPDATE konta_bankowe = VALUES(konta_bankowe), konta_idn = VALUES(konta_idn);
INSERT INTO @AUTH@.kontrah_listy (KontrGUID, ile_doc)
  SELECT Klucz, COUNT(*) FROM dokumenty WHERE Tabela = 'kontrah' AND Klucz <> '' GROUP BY Klucz
  ON DUPLICATE KEY UPDATE ile_doc = VALUES(ile_doc);
INSERT INTO @AUTH@.kontrah_listy (KontrGUID, mail_efaktura, kontakty_idn)
  SELECT kontrGUID, GROUP_CONCAT(adres ORDER BY idn), MAX(idn) FROM kontakty WHERE kontrGUID <> '' AND typ_medium = 3
     AND nieaktywny = 0 AND opis LIKE 'e%faktur%' AND adres LIKE '%@%' GROUP BY kontrGUID
  ON DUPLICATE KEY UPDATE mail_efaktura = VALUES(mail_efaktura), kontakty_idn = VALUES(kontakty_idn);
