CREATE OR REPLACE PROCEDURE zelto_zam_przepinanie_poz(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                                      IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Moving the positions not realised yet of an order to another open order:
  --   'init': this session's t_zelto_zam_przepinanie_poz made anew with the
  --     positions of the order p_guid's current version that nothing
  --     realised, ordered on or packed yet (checked 0); the order must be
  --     one the session's person sees and not closed;
  --   'select.dest.zam': the orders they may go to: of the source's kind,
  --     counterparty and currency, not closed, seen by the person, the
  --     source left out (NrZamw, TerminRealizacji, GUID);
  --   'przepnij': the ticked rows (checked 1) that are still such positions
  --     of the source moved to the order p_guid, which must be one of the
  --     destinations, in one transaction: they join its current version
  --     after its last line, both orders counted again by the server. Every
  --     change meets the orders' guard (the right to change both orders).
  --     One row MSG;
  --   'fin': the working table dropped.
  -- Refused without a program session; the move inside an open transaction.
body: BEGIN
  DECLARE v_src, v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_kind, v_waluta, v_status, v_wersja, v_dst_wersja, v_lp, v_n, v_idn1, v_idn2 INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  IF IFNULL(p_action, '') NOT IN ('init', 'select.dest.zam', 'przepnij', 'fin') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_zam_przepinanie_poz: nieznana akcja.';
  END IF;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'fin' THEN
    DROP TEMPORARY TABLE IF EXISTS t_zelto_zam_przepinanie_poz;
    SET @`zelto_zam_przepinanie_poz.src` = NULL;
    LEAVE body;
  END IF;
  IF p_action = 'init' THEN
    SELECT rodzaj, wersja, ugrpGUID, status INTO v_kind, v_wersja, v_ugrp, v_status
      FROM @AUTH@.zmng WHERE GUID = IFNULL(p_guid, '') ORDER BY idn LIMIT 1;
    IF v_kind IS NULL OR _zmng_widoczne(v_ugrp) = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
    END IF;
    IF v_status = 8 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie jest zamknięte.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_zelto_zam_przepinanie_poz;
    CREATE TEMPORARY TABLE t_zelto_zam_przepinanie_poz (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      checked INT NOT NULL DEFAULT 0,
      Header VARCHAR(200) NOT NULL DEFAULT '',
      lp INT NOT NULL DEFAULT 0,
      TowrSymb VARCHAR(50) NOT NULL DEFAULT '',
      TowrNazwa VARCHAR(250) NOT NULL DEFAULT '',
      TerminRealizacji DATE NULL,
      ilosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      zrealizowano DECIMAL(19,4) NOT NULL DEFAULT 0,
      Cena DECIMAL(19,4) NOT NULL DEFAULT 0
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_zelto_zam_przepinanie_poz (GUID, checked, Header, lp, TowrSymb, TowrNazwa, TerminRealizacji, ilosc,
                                             zrealizowano, Cena)
      SELECT p.GUID, 0, LEFT(CONCAT(h.nrzamw, ' - ', h.kontrsymbol, ' (', DATE_FORMAT(h.terminrealizacji, '%Y-%m-%d'), ')'), 200),
             p.lp, LEFT(p.towrsymb, 50), LEFT(p.towrnazwa, 250), p.terminrealizacji, p.ilosc, p.zrealizowano, p.cenanet
        FROM @AUTH@.zmpo p JOIN @AUTH@.zmng h ON h.GUID = p.idnng
       WHERE p.idnng = p_guid AND p.wersja = v_wersja AND p.zrealizowano = 0 AND p.zlecono = 0 AND p.spakowano = 0
       ORDER BY p.lp, p.idn;
    -- The move reads the source back from here; a variable set by hand only
    -- names another order, which the guard and the checks below judge alike.
    SET @`zelto_zam_przepinanie_poz.src` = p_guid;
    LEAVE body;
  END IF;
  SET v_src = @`zelto_zam_przepinanie_poz.src`;
  SELECT rodzaj, kontrGUID, waluta, wersja, ugrpGUID INTO v_kind, v_kontr, v_waluta, v_wersja, v_ugrp
    FROM @AUTH@.zmng WHERE GUID = IFNULL(v_src, '') ORDER BY idn LIMIT 1;
  IF v_kind IS NULL OR _zmng_widoczne(v_ugrp) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie przygotowano pozycji do przeniesienia.';
  END IF;
  IF p_action = 'select.dest.zam' THEN
    SELECT h.nrzamw AS NrZamw, h.terminrealizacji AS TerminRealizacji, h.GUID
      FROM @AUTH@.zmng h
     WHERE h.rodzaj = v_kind AND h.kontrGUID = v_kontr AND h.waluta = v_waluta AND h.status <> 8 AND h.GUID <> v_src
       AND _zmng_widoczne(h.ugrpGUID) = 1
     ORDER BY h.terminrealizacji, h.nrzamw;
    LEAVE body;
  END IF;
  -- przepnij
  CALL _sys_own_change('Pozycji zamówienia nie przenosi się wewnątrz otwartej transakcji.');
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.zmng h
                  WHERE h.GUID = IFNULL(p_guid, '') AND h.rodzaj = v_kind AND h.kontrGUID = v_kontr AND h.waluta = v_waluta
                    AND h.status <> 8 AND h.GUID <> v_src AND _zmng_widoczne(h.ugrpGUID) = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycji nie można przenieść do tego zamówienia.';
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _zmp_sel;
  CREATE TEMPORARY TABLE _zmp_sel (GUID VARCHAR(38) NOT NULL PRIMARY KEY) ENGINE=MEMORY;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie przygotowano pozycji do przeniesienia.';
    INSERT IGNORE INTO _zmp_sel (GUID)
      SELECT LEFT(CAST(t.GUID AS CHAR), 38) FROM t_zelto_zam_przepinanie_poz t WHERE CAST(t.checked AS SIGNED) = 1;
  END;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      DROP TEMPORARY TABLE IF EXISTS _zmp_sel;
      RESIGNAL;
    END;
    SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
    START TRANSACTION;
    -- Both headers locked in one order, whichever way the lines go.
    SELECT MIN(idn), MAX(idn) INTO v_idn1, v_idn2 FROM @AUTH@.zmng WHERE GUID IN (v_src, p_guid);
    SELECT COUNT(*) INTO v_n FROM @AUTH@.zmng WHERE idn IN (v_idn1, v_idn2) ORDER BY idn FOR UPDATE;
    SELECT status, wersja INTO v_status, v_wersja FROM @AUTH@.zmng WHERE GUID = v_src ORDER BY idn LIMIT 1;
    SELECT wersja INTO v_dst_wersja FROM @AUTH@.zmng WHERE GUID = p_guid ORDER BY idn LIMIT 1;
    IF v_status = 8 OR (SELECT status FROM @AUTH@.zmng WHERE GUID = p_guid ORDER BY idn LIMIT 1) = 8 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie jest zamknięte.';
    END IF;
    SELECT IFNULL(MAX(lp), 0) INTO v_lp FROM @AUTH@.zmpo WHERE idnng = p_guid AND wersja = v_dst_wersja;
    SET @zmp_lp = v_lp;
    UPDATE @AUTH@.zmpo p JOIN _zmp_sel s ON s.GUID = p.GUID
       SET p.idnng = p_guid, p.wersja = v_dst_wersja, p.lp = (@zmp_lp := @zmp_lp + 1)
     WHERE p.idnng = v_src AND p.wersja = v_wersja AND p.zrealizowano = 0 AND p.zlecono = 0 AND p.spakowano = 0
     ORDER BY p.lp, p.idn;
    SET v_n = ROW_COUNT();
    CALL _zmng_after_apply(v_src);
    CALL _zmng_vat_update(v_src);
    CALL _zmng_after_apply(p_guid);
    CALL _zmng_vat_update(p_guid);
    COMMIT;
  END;
  DROP TEMPORARY TABLE IF EXISTS _zmp_sel;
  DELETE FROM t_zelto_zam_przepinanie_poz WHERE GUID IN (SELECT GUID FROM @AUTH@.zmpo WHERE idnng = p_guid);
  SELECT IF(v_n > 0, CONCAT('Przeniesiono pozycji: ', v_n, '.'), 'Nie przeniesiono żadnej pozycji.') AS MSG;
END
