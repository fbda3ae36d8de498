CREATE OR REPLACE PROCEDURE _zm_clone_order(IN p_src VARCHAR(38), IN p_kind INT, IN p_date DATE, IN p_selected INT,
                                            IN p_key VARCHAR(38), IN p_mag INT, IN p_offer INT,
                                            OUT o_new VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A new order o_new copied on the server from the stored order p_src,
  -- which the session's person sees (_zmng_widoczne), in one transaction
  -- of its own:
  --  - kind -1: the source's kind, every position of every version as it
  --    stands (its version, realised, onward ordered and packed quantities);
  --  - another order kind (operdoc group 7, valid): the positions of the
  --    source's current version as version 0 of the copy, of the new kind,
  --    magTyp 0 for the supplier, job and import orders (28, 73, 74) and 3
  --    for an offer (87, never realisable), nothing realised, ordered on or
  --    packed, no person; the copy is temporary (Tymczasowa 1);
  --  - p_selected 1: only the positions ticked (checked 1) in this session's
  --    t_zmpo_select that are positions of p_src's current version and may
  --    be copied (their goods stand), with the date, quantity and notes
  --    typed there (the values scaled to the quantity), each naming its
  --    source line (klon_zrodlo).
  -- The header is the source's with the completion date p_date (the next
  -- working day after the source's when NULL), today's issue date, no
  -- status; its number is the server's (_zmng_number_give), its figures,
  -- stock booking and VAT table the server's. Every write meets the
  -- orders' guard, so the person must be allowed to enter orders of the
  -- kind. Nothing is made without positions to copy (o_new NULL).
  -- p_key: the copy's key (a braced GUID no order holds; empty: a new one);
  -- p_mag above 0: that warehouse on the header and every line (issue and
  -- dispatch); p_offer 1: an order made from an offer: its lines issued
  -- from the warehouse (magTyp 2), and the offer (unless standing,
  -- zamwpermn 1) marked realised (status 2) in the same transaction, which
  -- needs the right to change the offer.
  -- Internal: called by C_Zelto_CloneTools.
body: BEGIN
  DECLARE v_src_kind, v_kind, v_wersja, v_n, v_nr INT DEFAULT NULL;
  DECLARE v_ugrp VARCHAR(38);
  DECLARE v_due, v_src_due DATE;
  DECLARE v_text VARCHAR(100);
  DECLARE v_new VARCHAR(38);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS _zmc_pos;
    RESIGNAL;
  END;
  SET o_new = NULL;
  CALL _sys_own_change('Zamówień nie kopiuje się wewnątrz otwartej transakcji.');
  SELECT rodzaj, wersja, ugrpGUID, terminrealizacji INTO v_src_kind, v_wersja, v_ugrp, v_src_due
    FROM @AUTH@.zmng WHERE GUID = IFNULL(p_src, '') ORDER BY idn LIMIT 1;
  IF v_src_kind IS NULL OR _zmng_widoczne(v_ugrp) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF p_kind IS NULL OR (p_kind <> -1 AND NOT EXISTS (SELECT 1 FROM @AUTH@.operdoc WHERE rodzaj = p_kind AND grupa = 7 AND valid <> 0)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj zamówienia.';
  END IF;
  IF p_selected AND p_kind = -1 THEN
    SET p_kind = v_src_kind;
  END IF;
  SET v_kind = IF(p_kind = -1, v_src_kind, p_kind);
  SET v_due = IFNULL(p_date, _zm_next_working_day(v_src_due));
  IF v_due < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy termin realizacji zamówienia.';
  END IF;

  -- The positions to copy, read by key from the stored order only.
  DROP TEMPORARY TABLE IF EXISTS _zmc_pos;
  CREATE TEMPORARY TABLE _zmc_pos (GUID VARCHAR(38) NOT NULL PRIMARY KEY, ilosc DECIMAL(19,4) NOT NULL,
                                   termin DATE NULL, info VARCHAR(100) NOT NULL DEFAULT '',
                                   info2 VARCHAR(250) NOT NULL DEFAULT '', wlasne TINYINT NOT NULL DEFAULT 0) ENGINE=MEMORY;
  IF p_selected THEN
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak pozycji wybranych do klonowania (t_zmpo_select).';
      INSERT IGNORE INTO _zmc_pos (GUID, ilosc, termin, info, info2, wlasne)
        SELECT p.GUID, CAST(t.ilosc AS DECIMAL(19,4)), CAST(t.terminrealizacji AS DATE),
               LEFT(IFNULL(CAST(t.info AS CHAR), ''), 100), LEFT(IFNULL(CAST(t.info2 AS CHAR), ''), 250), 1
          FROM t_zmpo_select t
          JOIN @AUTH@.zmpo p ON p.GUID = LEFT(CAST(t.guid AS CHAR), 38) AND p.idnng = p_src AND p.wersja = v_wersja
          JOIN @AUTH@.TowrNg g ON g.GUID = p.idntowr AND g.deleted = 0
         WHERE CAST(t.checked AS SIGNED) = 1;
    END;
    IF EXISTS (SELECT 1 FROM _zmc_pos WHERE ilosc <= 0 OR ilosc > 999999999) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Ilość klonowanej pozycji musi być większa od zera.';
    END IF;
    UPDATE _zmc_pos SET termin = v_due WHERE termin IS NULL OR termin < '1900-01-01';
  ELSE
    INSERT INTO _zmc_pos (GUID, ilosc, termin)
      SELECT GUID, ilosc, terminrealizacji FROM @AUTH@.zmpo
       WHERE idnng = p_src AND (p_kind = -1 OR wersja = v_wersja);
  END IF;
  SELECT COUNT(*) INTO v_n FROM _zmc_pos;
  IF v_n = 0 THEN
    DROP TEMPORARY TABLE IF EXISTS _zmc_pos;
    LEAVE body;
  END IF;

  SET v_new = IF(IFNULL(p_key, '') = '', CONCAT('{', UPPER(UUID()), '}'), p_key);
  IF v_new NOT REGEXP '^\\{[0-9A-Fa-f-]{36}\\}$' OR EXISTS (SELECT 1 FROM @AUTH@.zmng WHERE GUID = v_new) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie o takim identyfikatorze już istnieje.';
  END IF;
  IF p_mag > 0 AND NOT EXISTS (SELECT 1 FROM @AUTH@.Magazyny WHERE IdnMagazynu = p_mag) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano magazynu albo nie ma takiego magazynu.';
  END IF;
  SET @zmc_src = p_src, @zmc_new = v_new, @zmc_kind = v_kind, @zmc_due = v_due, @zmc_all = (p_kind = -1),
      @zmc_today = DATE(_sys_now()), @zmc_sel = IF(p_selected, 1, 0), @zmc_mag = IFNULL(p_mag, 0),
      @zmc_offer = IF(p_offer, 1, 0);
  SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
  START TRANSACTION;
  SET @zmc_sql = CONCAT('INSERT INTO @AUTH@.zmng (',
      _ng_e_cols('zmng', 'zmng', 'list', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
      ', GUID, rodzaj, nrzamw, status, status_obieg, wersja, Tymczasowa, terminrealizacji, datawystaw, datawplywu) SELECT ',
      _ng_e_cols('zmng', 'zmng', 'src', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
      ', @zmc_new, @zmc_kind, '''', 0, 0, IF(@zmc_all, s.wersja, 0), IF(@zmc_all, s.Tymczasowa, 1), @zmc_due, ',
      '@zmc_today, @zmc_today FROM @AUTH@.zmng s WHERE s.GUID = @zmc_src ORDER BY s.idn LIMIT 1');
  PREPARE zmc_st FROM @zmc_sql;
  EXECUTE zmc_st;
  DEALLOCATE PREPARE zmc_st;
  SET @zmc_sql = CONCAT('INSERT INTO @AUTH@.zmpo (',
      _ng_e_cols('zmpo', 'zmpo', 'list', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,info2,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
      ', GUID, idnng, rodzaj, wersja, MagTyp, zrealizowano, zlecono, spakowano, osobaGUID, RemoteTime, Tymczasowa, ',
      'ilosc, ilosc_pierwotna, terminrealizacji, info, info2, wartnet, wartvat, wartbrt, wartnetWal, wartbrtWal, waga, ',
      'klon_zrodlo) SELECT ',
      _ng_e_cols('zmpo', 'zmpo', 'src', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,info2,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
      ', CONCAT(''{'', UPPER(UUID()), ''}''), @zmc_new, @zmc_kind, IF(@zmc_all, s.wersja, 0), ',
      'IF(@zmc_all, s.MagTyp, CASE WHEN @zmc_kind IN (28, 73, 74) THEN 0 WHEN @zmc_kind = 87 THEN 3 ELSE s.MagTyp END), ',
      'IF(@zmc_all, s.zrealizowano, 0), IF(@zmc_all, s.zlecono, 0), IF(@zmc_all, s.spakowano, 0), ',
      'IF(@zmc_all, s.osobaGUID, ''''), IF(@zmc_all, s.RemoteTime, 0), IF(@zmc_all, s.Tymczasowa, 1), ',
      't.ilosc, IF(@zmc_sel, t.ilosc, s.ilosc_pierwotna), IFNULL(t.termin, s.terminrealizacji), ',
      'IF(@zmc_sel, t.info, s.info), IF(@zmc_sel, t.info2, s.info2), ',
      'IF(@zmc_sel, ROUND(s.wartnet * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2), s.wartnet), ',
      'IF(@zmc_sel, ROUND(s.wartbrt * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2) - ROUND(s.wartnet * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2), s.wartvat), ',
      'IF(@zmc_sel, ROUND(s.wartbrt * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2), s.wartbrt), ',
      'IF(@zmc_sel, ROUND(s.wartnetWal * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2), s.wartnetWal), ',
      'IF(@zmc_sel, ROUND(s.wartbrtWal * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 2), s.wartbrtWal), ',
      'IF(@zmc_sel, ROUND(s.waga * IFNULL(t.ilosc / NULLIF(s.ilosc, 0), 0), 4), s.waga), IF(@zmc_sel, s.GUID, s.klon_zrodlo) ',
      'FROM @AUTH@.zmpo s JOIN _zmc_pos t ON t.GUID = s.GUID WHERE s.idnng = @zmc_src ORDER BY s.wersja, s.lp, s.idn');
  PREPARE zmc_st FROM @zmc_sql;
  EXECUTE zmc_st;
  DEALLOCATE PREPARE zmc_st;
  SET @zmc_sql = NULL;
  IF p_mag > 0 OR p_offer THEN
    CALL _opng_mark_road(v_new, 1);
    UPDATE @AUTH@.zmng SET idnmagazyn = IF(@zmc_mag > 0, @zmc_mag, idnmagazyn), magazynwys = IF(@zmc_mag > 0, @zmc_mag, magazynwys)
     WHERE GUID = v_new;
    CALL _opng_mark_road(v_new, 0);
    UPDATE @AUTH@.zmpo SET idnmagazyn = IF(@zmc_mag > 0, @zmc_mag, idnmagazyn), magazynwys = IF(@zmc_mag > 0, @zmc_mag, magazynwys),
                           MagTyp = IF(@zmc_offer, 2, MagTyp)
     WHERE idnng = v_new;
  END IF;
  IF p_offer THEN
    BEGIN
      DECLARE v_offer_ugrp VARCHAR(38);
      DECLARE v_offer_user VARCHAR(50);
      DECLARE v_perm INT;
      SELECT ugrpGUID, idnuser, zamwpermn INTO v_offer_ugrp, v_offer_user, v_perm
        FROM @AUTH@.zmng WHERE GUID = p_src ORDER BY idn LIMIT 1 FOR UPDATE;
      IF IFNULL(v_perm, 0) <> 1 THEN
        CALL _zmng_guard_rights(p_src, 87, v_offer_ugrp, v_offer_user, 0);
        CALL _opng_mark_road(p_src, 1);
        UPDATE @AUTH@.zmng SET status = 2 WHERE GUID = p_src;
        CALL _opng_mark_road(p_src, 0);
      END IF;
    END;
  END IF;
  CALL _zmng_number_give(v_new, '', '', v_nr, v_text);
  CALL _zmng_after_apply(v_new);
  CALL _zmng_vat_update(v_new);
  COMMIT;
  DROP TEMPORARY TABLE IF EXISTS _zmc_pos;
  SET o_new = v_new;
END
