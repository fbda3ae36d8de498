CREATE OR REPLACE PROCEDURE erp_instancje_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The notes of goods instances to show:
  --   'descr.select.msgs' (p1 an instance's key): the instance's notes when
  --     it is marked to show them (show_alert) and they hold text;
  --   'descr.select.msgs.terminal': the notes of every instance so marked,
  --     of cards not deleted, by goods name and instance (at most 1000).
  -- Columns: Msg, towrnazwa, kont_symbol (the counterparty of the person the
  -- instance is assigned to), SymbolUDostawcy, SymbolUProducenta,
  -- nazwa_dzialu, Imiona, Nazwisko, nazwa_egzemplarza (its description),
  -- kod_kreskowy, extraA (its serial number), info1, info2.
BEGIN
  IF p_action IN ('descr.select.msgs', 'descr.select.msgs.terminal') THEN
    SELECT i.uwagi AS Msg, CAST(IFNULL(T.nazwa, '') AS CHAR(120)) AS towrnazwa,
           CAST(IFNULL(k.symbol, '') AS CHAR(120)) AS kont_symbol,
           CAST(IFNULL(T.symboludost, '') AS CHAR(120)) AS SymbolUDostawcy,
           CAST(IFNULL(T.SymbolProducenta, '') AS CHAR(120)) AS SymbolUProducenta,
           CAST(IFNULL(o.Nazwa_Dzialu, '') AS CHAR(120)) AS nazwa_dzialu,
           CAST(IFNULL(o.Imie1, '') AS CHAR(120)) AS Imiona, CAST(IFNULL(o.Nazwisko, '') AS CHAR(120)) AS Nazwisko,
           CAST(i.opis AS CHAR(120)) AS nazwa_egzemplarza, CAST(i.kod_kreskowy AS CHAR(50)) AS kod_kreskowy,
           CAST(i.nr_seryjny AS CHAR(250)) AS extraA, CAST(i.info1 AS CHAR(250)) AS info1,
           CAST(i.info2 AS CHAR(250)) AS info2
      FROM towrng_instancje i
      LEFT JOIN TowrNg T ON T.GUID = i.idntowr
      LEFT JOIN osoby o ON o.GUID = i.osobaGUID_przypisana AND i.osobaGUID_przypisana <> ''
      LEFT JOIN kontrah k ON k.GUID = o.kontrGUID AND o.kontrGUID <> ''
     WHERE i.show_alert <> 0 AND TRIM(IFNULL(i.uwagi, '')) <> ''
       AND (p_action = 'descr.select.msgs.terminal' OR i.guid = p1)
       AND (p_action = 'descr.select.msgs' OR IFNULL(T.deleted, 0) = 0)
     ORDER BY towrnazwa, i.opis, i.guid
     LIMIT 1000;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'erp_instancje_tools: nieznana operacja.';
  END IF;
END
