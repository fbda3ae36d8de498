CREATE OR REPLACE PROCEDURE C_Zelto_xxNgPo_CenyRabaty(IN p_action VARCHAR(60), IN p_table VARCHAR(10),
                                                      IN p_kind VARCHAR(10), IN p_guid VARCHAR(38), IN p5 VARCHAR(255),
                                                      IN p6 BOOLEAN, IN p7 BOOLEAN, IN p8 BOOLEAN, IN p9 VARCHAR(255),
                                                      IN p10 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The purchase prices of a saved purchase document into the goods:
  --   'WriteCenaZakupu.CzyDokumentMaCenyDoZapisu': AResult, the count of its
  --     goods positions (purchase kinds: group 1) whose price differs from
  --     the goods' purchase price;
  --   'WriteCenaZakupu.PrepareList': the temporary table t_WriteCenaZakupu of
  --     this connection with those positions (checked 1);
  --   'WriteCenaZakupu.PrzepiszCeny': the checked rows' prices become the
  --     goods' purchase price.
BEGIN
  IF p_table <> 'OP' OR p_kind <> 'E' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_xxNgPo_CenyRabaty: nieznany rodzaj wywołania.';
  END IF;
  IF p_action = 'WriteCenaZakupu.CzyDokumentMaCenyDoZapisu' THEN
    SELECT COUNT(*) AS AResult
      FROM @AUTH@.oppo o JOIN @AUTH@.opng h ON h.GUID = o.GUIDNg
      JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj AND d.grupa = 1
      JOIN @AUTH@.TowrNg t ON t.GUID = o.IdnTowr
     WHERE o.GUIDNg = p_guid AND o.deleted = 0 AND o.usluga = 0 AND o.CenaNetWalzRab > 0
       AND ROUND(o.CenaNetWalzRab * IF(o.kurs = 0, 1, o.kurs), 2) <> ROUND(t.sr_cena_zakupu, 2);
  ELSEIF p_action = 'WriteCenaZakupu.PrepareList' THEN
    DROP TEMPORARY TABLE IF EXISTS t_WriteCenaZakupu;
    CREATE TEMPORARY TABLE t_WriteCenaZakupu (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY, IdnTowr VARCHAR(38) NOT NULL, checked INT NOT NULL DEFAULT 1,
      TowrSymb VARCHAR(50) NOT NULL DEFAULT '', TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
      CenaNet DECIMAL(19,4) NOT NULL DEFAULT 0, Cena_zakupu DECIMAL(19,4) NOT NULL DEFAULT 0,
      Waluta INT NOT NULL DEFAULT 0, kurs DECIMAL(19,4) NOT NULL DEFAULT 0, RodzajNazwa VARCHAR(100) NOT NULL DEFAULT '',
      NrDokFin VARCHAR(50) NOT NULL DEFAULT '', NrDokMag VARCHAR(50) NOT NULL DEFAULT '')
      ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_WriteCenaZakupu (GUID, IdnTowr, TowrSymb, TowrNazwa, CenaNet, Cena_zakupu, Waluta, kurs, RodzajNazwa,
                                   NrDokFin, NrDokMag)
      SELECT o.GUID, o.IdnTowr, t.symbol, t.nazwa, ROUND(o.CenaNetWalzRab * IF(o.kurs = 0, 1, o.kurs), 2),
             t.sr_cena_zakupu, o.waluta, o.kurs, d.nazwa, h.nrdokfin, h.nrdokmag
        FROM @AUTH@.oppo o JOIN @AUTH@.opng h ON h.GUID = o.GUIDNg
        JOIN @AUTH@.operdoc d ON d.rodzaj = h.rodzaj AND d.grupa = 1
        JOIN @AUTH@.TowrNg t ON t.GUID = o.IdnTowr
       WHERE o.GUIDNg = p_guid AND o.deleted = 0 AND o.usluga = 0 AND o.CenaNetWalzRab > 0
         AND ROUND(o.CenaNetWalzRab * IF(o.kurs = 0, 1, o.kurs), 2) <> ROUND(t.sr_cena_zakupu, 2);
  ELSEIF p_action = 'WriteCenaZakupu.PrzepiszCeny' THEN
    -- Only positions of the named document, whatever the temporary table holds.
    UPDATE @AUTH@.TowrNg t
      JOIN @AUTH@.oppo o ON o.IdnTowr = t.GUID AND o.GUIDNg = p_guid AND o.deleted = 0
      JOIN t_WriteCenaZakupu w ON w.GUID = o.GUID AND w.checked = 1
       SET t.sr_cena_zakupu = ROUND(o.CenaNetWalzRab * IF(o.kurs = 0, 1, o.kurs), 2);
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_xxNgPo_CenyRabaty: nieznana akcja.';
  END IF;
END
