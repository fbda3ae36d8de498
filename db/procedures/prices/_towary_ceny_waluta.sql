CREATE OR REPLACE PROCEDURE _towary_ceny_waluta(p_waluta INT)
  MODIFIES SQL DATA
  -- A currency's rate of the default table in the base currency came or
  -- went: the currencies with a rate (towary_ceny_waluty) follow, and the
  -- register's sale prices (towary_ceny) are found again for every card and
  -- class with a sale price in that currency; NULL: every currency, card and
  -- class (the load's rebuild).
BEGIN
  IF p_waluta IS NULL THEN
    DELETE FROM @AUTH@.towary_ceny_waluty;
    INSERT INTO @AUTH@.towary_ceny_waluty (waluta)
      SELECT ku.idnwaluty1 FROM @AUTH@.kursy_calc ku WHERE ku.idn_tab_kurs = 0 AND ku.idnwaluty2 = 0;
    DELETE FROM @AUTH@.towary_ceny;
  ELSE
    DELETE FROM @AUTH@.towary_ceny_waluty WHERE waluta = p_waluta;
    INSERT INTO @AUTH@.towary_ceny_waluty (waluta)
      SELECT ku.idnwaluty1 FROM @AUTH@.kursy_calc ku
       WHERE ku.idn_tab_kurs = 0 AND ku.idnwaluty2 = 0 AND ku.idnwaluty1 = p_waluta;
    DELETE K FROM @AUTH@.towary_ceny K
      JOIN (SELECT DISTINCT C.idntowr, C.klasa FROM @AUTH@.cennik C WHERE C.czyzakup = 0 AND C.waluta = p_waluta) P
        ON P.idntowr = K.idntowr AND P.klasa = K.klasa;
  END IF;
  INSERT INTO @AUTH@.towary_ceny (idntowr, klasa, waluta, cena, waznoscdo)
    SELECT X.idntowr, X.klasa, X.waluta, X.cena, X.waznoscdo
      FROM (SELECT C.idntowr, C.klasa, C.waluta, C.cena, C.waznoscdo,
                   ROW_NUMBER() OVER (PARTITION BY C.idntowr, C.klasa ORDER BY C.waznoscdo DESC, C.waluta) AS n
              FROM @AUTH@.cennik C JOIN @AUTH@.towary_ceny_waluty W ON W.waluta = C.waluta
             WHERE C.czyzakup = 0
               AND (p_waluta IS NULL OR (C.idntowr, C.klasa) IN
                     (SELECT C2.idntowr, C2.klasa FROM @AUTH@.cennik C2 WHERE C2.czyzakup = 0 AND C2.waluta = p_waluta))) X
     WHERE X.n = 1;
END
