CREATE OR REPLACE PROCEDURE zelto_rozrach_rozlicz(IN p_action VARCHAR(50), IN p1 VARCHAR(38), IN p2 TEXT,
                                                  IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(50))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The settlement of documents, one unit each call (its own transaction,
  -- or behind a savepoint inside the caller's; nothing half written):
  --  'ROZLICZ.CALC.OPNG' (p1 the document): its settlement state again from
  --     its pair rows (_rozrach_przelicz); answers result, the warning text
  --     or '' (p5 'GETMSG' asks for it; any other value answers it too).
  --  'ROZLICZ.DATY.ALL' (p1 the document): the same for it and every
  --     partner (zelto_rozrach_tools 'Ustaw_Date_Rozliczenia_ALL').
  --  'ROZLICZ.APPLY' (p1 the document D, p2 its partners' GUIDs in the
  --     order it settles them, separated by ';' or ','): D is settled anew:
  --     the mirror rows its earlier pairs left at their partners go and
  --     those partners are recomputed; then, in the given order, each
  --     partner takes what D can still settle up to its own remainder in
  --     the settlement currency, nothing when both remainders lie on the
  --     same side; both rows of each pair are written with their base
  --     amounts (the partner settled fully in its currency takes exactly
  --     its CKwota, the rounding going to the exchange difference), and
  --     interest on the row of the document due first; a partner of
  --     another payer stops the settling there ("Kontrahenci (lub
  --     płatnicy) ..."), and D and every touched partner are recomputed.
  --     A document not subject to settlement (rozrachunek 0) keeps no pairs.
  --     The settling is audited ('INSERT.Odrozlicz' when pairs were
  --     removed, 'INSERT.Rozlicz' always; place 4000, activity 5). Answers
  --     result (the messages, '' when none), dotyczy (the numbers of the
  --     settled partners) and ile (the pairs D holds).
  -- Refused: without a logged session, without the right to see the
  -- settlements (level 0 of "opng|rodzaj|RO"), for a document the person
  -- may not see by its user group, a document or partner deleted, not
  -- subject to settlement or in another settlement currency, and one whose
  -- editing lock another open session holds. D and every partner are
  -- locked in the order of their GUIDs, so two stations settling the same
  -- documents wait for each other instead of deadlocking, and the second
  -- counts what the first settled: nothing is settled twice.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_own INT DEFAULT @@in_transaction = 0;
  DECLARE v_started INT DEFAULT 0;
  DECLARE v_msg VARCHAR(255) DEFAULT '';
  DECLARE v_result TEXT DEFAULT '';
  DECLARE v_concerns TEXT DEFAULT '';
  DECLARE v_rest TEXT;
  DECLARE v_item VARCHAR(255);
  DECLARE v_n, v_lp, v_i INT DEFAULT 0;
  DECLARE v_g VARCHAR(38);
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_had INT DEFAULT 0;
  DECLARE v_stop INT DEFAULT 0;
  -- The document D.
  DECLARE d_rodzaj, d_cwn, d_rozr, d_waluta INT DEFAULT NULL;
  DECLARE d_ckwota, d_ckwotawal, d_kurs DECIMAL(19,4) DEFAULT 0;
  DECLARE d_platnik, d_ugrp VARCHAR(38) DEFAULT '';
  DECLARE d_wystaw, d_platn DATE DEFAULT NULL;
  DECLARE d_sign, d_debit INT DEFAULT 1;
  DECLARE d_rate DECIMAL(24,8) DEFAULT 0;
  DECLARE v_rem, v_a, v_amount, v_premwal DECIMAL(19,4) DEFAULT 0;
  DECLARE v_swal, v_s DECIMAL(19,4) DEFAULT 0;
  -- A partner P.
  DECLARE p_rodzaj, p_cwn, p_rozr, p_waluta, p_deleted, p_tymcz INT DEFAULT NULL;
  DECLARE p_ckwota, p_ckwotawal, p_kurs, p_crozlwal DECIMAL(19,4) DEFAULT 0;
  DECLARE p_platnik, p_ugrp VARCHAR(38) DEFAULT '';
  DECLARE p_nr VARCHAR(80) DEFAULT '';
  DECLARE p_wystaw, p_platn DATE DEFAULT NULL;
  DECLARE p_sign INT DEFAULT 1;
  DECLARE p_rate DECIMAL(24,8) DEFAULT 0;
  DECLARE p_sumwal, p_sumkw DECIMAL(19,4) DEFAULT 0;
  DECLARE r_kwwal, r_kw, r_rk, r_ods, r_odsk DECIMAL(19,4) DEFAULT 0;
  DECLARE v_list TEXT DEFAULT '';
  DECLARE c_lock CURSOR FOR
    SELECT g FROM (SELECT p1 AS g
                   UNION SELECT j.g FROM JSON_TABLE(CONCAT('["', REPLACE(v_list, ',', '","'), '"]'), '$[*]'
                                                    COLUMNS (g VARCHAR(38) PATH '$')) j WHERE v_list <> ''
                   UNION SELECT idnoper2 FROM @AUTH@.rozrach WHERE idnoper = p1) s ORDER BY g;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_started AND v_own THEN
      ROLLBACK;
    ELSEIF v_started THEN
      ROLLBACK TO SAVEPOINT zelto_rozrach_rozlicz_sp;
    END IF;
    RESIGNAL;
  END;

  IF p_action NOT IN ('ROZLICZ.CALC.OPNG', 'ROZLICZ.APPLY', 'ROZLICZ.DATY.ALL') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana czynność rozliczeń.';
  END IF;
  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu.';
  END IF;
  IF _sys_right_level('opng|rodzaj|RO') <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do rozliczania dokumentów.';
  END IF;

  IF v_own THEN
    START TRANSACTION;
  ELSE
    SAVEPOINT zelto_rozrach_rozlicz_sp;
  END IF;
  SET v_started = 1;

  IF p_action = 'ROZLICZ.APPLY' THEN
    -- The partners as given, each once, in their order.
    SET v_rest = REPLACE(IFNULL(p2, ''), ',', ';');
    WHILE v_rest <> '' DO
      SET v_item = TRIM(SUBSTRING_INDEX(v_rest, ';', 1));
      SET v_rest = IF(LOCATE(';', v_rest) > 0, SUBSTRING(v_rest, LOCATE(';', v_rest) + 1), '');
      IF v_item <> '' AND NOT v_item REGEXP '^[-{}A-Za-z0-9]{1,38}$' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy identyfikator dokumentu do rozliczenia.';
      END IF;
      IF v_item <> '' AND v_item <> p1 AND FIND_IN_SET(v_item, v_list) = 0 THEN
        SET v_n = v_n + 1;
        SET v_list = CONCAT_WS(',', NULLIF(v_list, ''), v_item);
      END IF;
    END WHILE;
  END IF;

  -- Every document the call touches, locked in the order of their GUIDs.
  OPEN c_lock;
  locks: LOOP
    SET v_done = 0;
    FETCH c_lock INTO v_g;
    IF v_done THEN
      LEAVE locks;
    END IF;
    SET p_deleted = NULL;
    SELECT deleted INTO p_deleted FROM @AUTH@.opng WHERE GUID = v_g LIMIT 1 FOR UPDATE;
  END LOOP;
  CLOSE c_lock;
  SET v_done = 0;

  SELECT rodzaj, CWN, rozrachunek, waluta_rozliczen, CKwota, CKwotaWal, kurs_rozliczen, platnikGUID, ugrpGUID,
         datawystaw, dataplatnosci
    INTO d_rodzaj, d_cwn, d_rozr, d_waluta, d_ckwota, d_ckwotawal, d_kurs, d_platnik, d_ugrp, d_wystaw, d_platn
    FROM @AUTH@.opng WHERE GUID = p1 AND deleted = 0 LIMIT 1 FOR UPDATE;
  IF d_rodzaj IS NULL OR NOT (IFNULL(d_ugrp, '') = '' OR _opng_rejestr_widzi(v_person, d_ugrp)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
  END IF;

  IF p_action = 'ROZLICZ.CALC.OPNG' THEN
    CALL _rozrach_przelicz(p1, NULL, v_msg);
    SET v_result = v_msg;
  ELSEIF p_action = 'ROZLICZ.DATY.ALL' THEN
    -- The document's and its partners' states and settlement dates.
    BEGIN
      DECLARE v_other VARCHAR(38);
      DECLARE v_end INT DEFAULT 0;
      DECLARE c_all CURSOR FOR SELECT idnoper2 FROM @AUTH@.rozrach WHERE idnoper = p1 ORDER BY idnoper2 FOR UPDATE;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_end = 1;
      OPEN c_all;
      all_partners: LOOP
        FETCH c_all INTO v_other;
        IF v_end THEN
          LEAVE all_partners;
        END IF;
        CALL _rozrach_przelicz(v_other, d_wystaw, v_msg);
      END LOOP;
      CLOSE c_all;
    END;
    CALL _rozrach_przelicz(p1, NULL, v_msg);
    SET v_result = v_msg;
  ELSE
    IF _rozrach_held(p1) THEN
      SIGNAL SQLSTATE '45000'
        SET MESSAGE_TEXT = 'Dokument jest edytowany przez innego użytkownika: rozliczenia nie zapisano.';
    END IF;
    -- Every partner is checked before anything is written.
    SET v_i = 0;
    WHILE v_i < v_n DO
      SET v_i = v_i + 1;
      SET v_g = SUBSTRING_INDEX(SUBSTRING_INDEX(v_list, ',', v_i), ',', -1);
      SET p_rodzaj = NULL;
      SELECT rodzaj, rozrachunek, waluta_rozliczen, deleted, tymczasowa, ugrpGUID
        INTO p_rodzaj, p_rozr, p_waluta, p_deleted, p_tymcz, p_ugrp
        FROM @AUTH@.opng WHERE GUID = v_g LIMIT 1 FOR UPDATE;
      IF p_rodzaj IS NULL OR p_deleted <> 0 OR p_rozr <> 1 OR p_rodzaj = 104 OR p_tymcz >= 2
         OR NOT (IFNULL(p_ugrp, '') = '' OR _opng_rejestr_widzi(v_person, p_ugrp)) THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Dokument do rozliczenia nie istnieje, nie podlega rozrachunkom albo nie masz do niego dostępu.';
      END IF;
      IF p_waluta <> d_waluta THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie można rozliczyć dokumentów o różnych walutach rozliczeń.';
      END IF;
      IF _rozrach_held(v_g) THEN
        SIGNAL SQLSTATE '45000'
          SET MESSAGE_TEXT = 'Dokument do rozliczenia jest edytowany przez innego użytkownika: rozliczenia nie zapisano.';
      END IF;
    END WHILE;

    -- The mirror rows of D's earlier pairs go; their partners are recomputed.
    BEGIN
      DECLARE v_old VARCHAR(38);
      DECLARE v_end INT DEFAULT 0;
      DECLARE c_old CURSOR FOR SELECT idnoper2 FROM @AUTH@.rozrach WHERE idnoper = p1 ORDER BY idnoper2 FOR UPDATE;
      DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_end = 1;
      OPEN c_old;
      olds: LOOP
        FETCH c_old INTO v_old;
        IF v_end THEN
          LEAVE olds;
        END IF;
        SET v_had = 1;
        IF EXISTS (SELECT 1 FROM @AUTH@.rozrach WHERE idnoper = v_old AND idnoper2 = p1) THEN
          DELETE FROM @AUTH@.rozrach WHERE idnoper = v_old AND idnoper2 = p1;
          CALL _rozrach_przelicz(v_old, NULL, v_msg);
        END IF;
      END LOOP;
      CLOSE c_old;
    END;
    DELETE FROM @AUTH@.rozrach WHERE idnoper = p1;
    IF v_had THEN
      INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
        VALUES (4000, 5, 'INSERT.Odrozlicz', p1, 'opng');
    END IF;

    SET d_sign = IF(d_cwn, 1, -1) * IF(d_ckwota < 0, -1, 1);
    SET d_debit = IF(d_cwn, 1, -1);
    SET d_rate = IF(d_kurs <> 0, d_kurs, IF(d_ckwotawal <> 0, ROUND(d_ckwota / d_ckwotawal, 8), 0));
    SET v_rem = IF(d_cwn, d_ckwotawal, -d_ckwotawal);
    SET v_lp = 0, v_swal = 0, v_s = 0;
    SET v_i = 0;
    WHILE v_i < v_n AND d_rozr = 1 AND NOT v_stop DO
      SET v_i = v_i + 1;
      SET v_g = SUBSTRING_INDEX(SUBSTRING_INDEX(v_list, ',', v_i), ',', -1);
      -- The partner's stored totals are taken from its pair rows, never as written.
      CALL _rozrach_przelicz(v_g, NULL, v_msg);
      SELECT rodzaj, CWN, CKwota, CKwotaWal, kurs_rozliczen, CRozliczoneWal, platnikGUID, datawystaw, dataplatnosci,
             CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas WHEN O.rodzaj IN (36, 37) THEN O.nrraportu
                  ELSE O.nrdokfin END
        INTO p_rodzaj, p_cwn, p_ckwota, p_ckwotawal, p_kurs, p_crozlwal, p_platnik, p_wystaw, p_platn, p_nr
        FROM @AUTH@.opng O WHERE GUID = v_g LIMIT 1 FOR UPDATE;
      IF p_platnik <> d_platnik THEN
        SET v_stop = 1;
        SET v_result = 'Kontrahenci (lub płatnicy) rozliczanych dokumentów są różni! Dokumenty NIE ZOSTANĄ ROZLICZONE!!!';
      ELSE
        -- What the partner can take: its remainder when it lies on the other side.
        SET v_premwal = IF(p_cwn, p_ckwotawal, -p_ckwotawal) - p_crozlwal;
        SET v_a = IF(SIGN(IF(d_cwn, d_ckwotawal, -d_ckwotawal)) <> SIGN(v_premwal) AND v_premwal <> 0,
                     ROUND(ABS(v_premwal), 2), 0);
        SET v_amount = IF(ABS(v_rem) > v_a, v_a, ROUND(ABS(v_rem), 2));
        IF v_amount <> 0 THEN
          SET p_sign = IF(p_cwn, 1, -1) * IF(p_ckwota < 0, -1, 1);
          SET p_rate = IF(p_kurs <> 0, p_kurs, IF(p_ckwotawal <> 0, ROUND(p_ckwota / p_ckwotawal, 8), 0));
          SELECT IFNULL(ROUND(SUM(kwotawal), 2), 0), IFNULL(ROUND(SUM(kwota), 2), 0) INTO p_sumwal, p_sumkw
            FROM @AUTH@.rozrach WHERE idnoper = v_g FOR UPDATE;
          -- The partner's row.
          SET r_kwwal = v_amount * p_sign;
          SET r_kw = ROUND(p_rate * r_kwwal, 2);
          IF ABS(p_sumwal + r_kwwal - p_sign * ABS(p_ckwotawal)) < 0.001 THEN
            SET r_kw = p_sign * ABS(p_ckwota) - p_sumkw;
          END IF;
          SET r_rk = (r_kw - ROUND(d_rate * r_kwwal, 2)) * d_debit;
          SET r_ods = _rozrach_odsetki('{ODSETKI}', r_kw, p_platn, d_platn);
          SET r_odsk = _rozrach_odsetki('{ODSETKI KUPIECKIE}', r_kw, p_wystaw, d_wystaw);
          INSERT INTO @AUTH@.rozrach (idnoper, idnoper2, lp, kwota, kwotawal, roznice_kursowe, odsetki, odsetki_kredyt,
                                      platnikGUID)
            VALUES (v_g, p1, IFNULL((SELECT MAX(lp) FROM @AUTH@.rozrach WHERE idnoper = v_g FOR UPDATE), 0) + 1,
                    r_kw, r_kwwal, r_rk, r_ods, r_odsk, p_platnik);
          -- D's row: the last one that settles D fully takes its base remainder.
          SET v_lp = v_lp + 1;
          SET v_swal = v_swal + d_sign * v_amount;
          SET r_kw = ROUND(d_rate * d_sign * v_amount, 2);
          IF ABS(v_swal - d_sign * ABS(d_ckwotawal)) < 0.001 THEN
            SET r_kw = d_sign * ABS(d_ckwota) - v_s;
          END IF;
          SET v_s = v_s + r_kw;
          INSERT INTO @AUTH@.rozrach (idnoper, idnoper2, lp, kwota, kwotawal, roznice_kursowe, odsetki, odsetki_kredyt,
                                      platnikGUID)
            VALUES (p1, v_g, v_lp, r_kw, d_sign * v_amount, -r_rk, _rozrach_odsetki('{ODSETKI}', r_kw, d_platn, p_platn),
                    _rozrach_odsetki('{ODSETKI KUPIECKIE}', r_kw, d_wystaw, p_wystaw), d_platnik);
          -- The partner's state, now that both rows of the pair stand.
          CALL _rozrach_przelicz(v_g, d_wystaw, v_msg);
          SET v_concerns = CONCAT_WS(', ', NULLIF(v_concerns, ''), TRIM(p_nr));
          SET v_rem = ROUND(v_rem - v_amount * SIGN(v_rem), 2);
        END IF;
      END IF;
    END WHILE;
    CALL _rozrach_przelicz(p1, NULL, v_msg);
    SET v_result = CONCAT_WS('\r\n', NULLIF(v_result, ''), NULLIF(v_msg, ''));
    INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
      VALUES (4000, 5, 'INSERT.Rozlicz', p1, 'opng');
  END IF;

  IF v_own THEN
    COMMIT;
  ELSE
    RELEASE SAVEPOINT zelto_rozrach_rozlicz_sp;
  END IF;
  -- A server routine settling inside its own work asks for no answer.
  IF IFNULL(p5, '') <> 'BEZ.ODPOWIEDZI' THEN
    SELECT IFNULL(v_result, '') AS result, v_concerns AS dotyczy,
           (SELECT COUNT(*) FROM @AUTH@.rozrach WHERE idnoper = p1) AS ile;
  END IF;
END
