CREATE OR REPLACE PROCEDURE _zmng_Realizuj(IN p_action VARCHAR(100), IN p_guid VARCHAR(38), INOUT p_idnoper VARCHAR(38),
                                           IN p4 VARCHAR(40), IN p5 VARCHAR(40), IN p6 VARCHAR(255), IN p7 VARCHAR(40),
                                           IN p8 VARCHAR(40), IN p9 VARCHAR(10), IN p10 VARCHAR(40),
                                           IN p11 VARCHAR(255), IN p12 VARCHAR(255), IN p13 VARCHAR(255),
                                           IN p14 VARCHAR(40), IN p15 VARCHAR(255), IN p16 VARCHAR(255),
                                           IN p17 VARCHAR(255), IN p18 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The partial realisation of an order into a new document, on this logon
  -- session's working rows (view oppo_m):
  --   'WIZ.A.INIT': the rows of the order p_guid for the new document
  --     p_idnoper, one per line with something left to realise, chosen
  --     (Tag 0) at what is left; the session's earlier rows of that
  --     document go. Only an order the session's person sees, of a kind a
  --     trade document realises (or a job order), neither a draft nor
  --     realised, cancelled or closed, with a line to realise; a document
  --     that exists already or another session's copy is refused.
  --   'WIZ.A.CLEAR': the session's rows of the document p_idnoper go.
  --   'WIZ.A.WORLD.M->E': the chosen rows (Tag 0, quantity above 0) go into
  --     this session's edit copy p_idnoper, which realises the order
  --     p_guid: its positions of the lines not chosen are removed, the
  --     chosen ones take the chosen quantity (never more than is left of
  --     the line, judged again here), the copy is calculated again and the
  --     rows go. Refused whole when nothing is chosen or a quantity is
  --     wrong; the copy and the rows are then left as they were.
  -- Each step is one transaction (the caller's when it has one).
  -- The collective edit and realisation ('WIZ.B.WE.' keys, p18 their
  -- parameters): _zmng_realizuj_zbiorczo.
proc: BEGIN
  DECLARE v_session BIGINT DEFAULT NULL;
  DECLARE v_found, v_rodzaj, v_status, v_tymcz INT DEFAULT 0;
  DECLARE v_ugrp VARCHAR(38) DEFAULT '';
  DECLARE v_bad VARCHAR(50) DEFAULT NULL;
  DECLARE v_left DECIMAL(19,6) DEFAULT 0;
  DECLARE v_text VARCHAR(500) DEFAULT NULL;
  DECLARE v_own TINYINT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_own THEN
      ROLLBACK;
    END IF;
    RESIGNAL;
  END;
  IF p_action LIKE 'WIZ.B.WE.%' THEN
    CALL _zmng_realizuj_zbiorczo(p_action, p_guid, p18);
    LEAVE proc;
  END IF;
  IF p_action NOT IN ('WIZ.A.INIT', 'WIZ.A.CLEAR', 'WIZ.A.WORLD.M->E') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '_zmng_Realizuj: nieznana akcja.';
  END IF;
  SET v_session = _ng_e_session();
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF IFNULL(p_idnoper, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano dokumentu realizacji zamówienia.';
  END IF;

  IF p_action = 'WIZ.A.CLEAR' THEN
    DELETE FROM @AUTH@._oppo_m WHERE session_idn = v_session AND IdnOper = p_idnoper;
    LEAVE proc;
  END IF;

  IF p_action = 'WIZ.A.WORLD.M->E' THEN
    CALL _ng_e_own(p_idnoper, '');
  END IF;
  CALL _ng_e_tx_begin(v_own);
  SELECT 1, n.rodzaj, n.status, n.Tymczasowa, n.ugrpGUID INTO v_found, v_rodzaj, v_status, v_tymcz, v_ugrp
    FROM @AUTH@.zmng n WHERE n.GUID = IFNULL(p_guid, '') LIMIT 1 FOR UPDATE;
  IF v_found = 0 OR (v_ugrp <> '' AND _opng_rejestr_widzi(_sys_session_person(), v_ugrp) <> 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego zamówienia albo nie masz do niego dostępu.';
  END IF;
  IF v_rodzaj NOT IN (27, 52, 28, 74, 91, 73) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego rodzaju zamówienia nie realizuje się dokumentem handlowym.';
  END IF;
  IF v_tymcz <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie tymczasowe nie może być realizowane.';
  END IF;
  IF v_status IN (2, 4, 8) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie posiada status uniemożliwiający realizację.';
  END IF;

  IF p_action = 'WIZ.A.INIT' THEN
    IF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = p_idnoper)
       OR EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_idnoper AND session_idn <> v_session) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie realizuje się w nowym dokumencie.';
    END IF;
    DELETE FROM @AUTH@._oppo_m WHERE session_idn = v_session AND IdnOper = p_idnoper;
    INSERT INTO @AUTH@._oppo_m (session_idn, GUID, IdnOper, GUIDZM, lp, Tag, TowrSymb, TowrNazwa, Ilosc, CenaNetZRab,
                                info, info2, info3, info4)
      SELECT v_session, CONCAT('{', UPPER(UUID()), '}'), p_idnoper, z.GUID, z.lp, 0, LEFT(z.towrsymb, 50),
             LEFT(z.towrnazwa, 250), ABS(z.ilosc) - ABS(z.zrealizowano), ROUND(z.cenanet * (1 - z.rabat / 100), 2),
             LEFT(z.info, 250), LEFT(z.info2, 250), LEFT(z.info3, 250), LEFT(z.info4, 250)
        FROM @AUTH@.zmpo z
       WHERE z.idnng = p_guid AND ABS(z.zrealizowano) < ABS(z.ilosc)
       ORDER BY z.lp, z.idn;
    IF ROW_COUNT() = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie nie ma pozycji do realizacji.';
    END IF;
  ELSE
    IF EXISTS (SELECT 1 FROM @AUTH@._oppo_m m LEFT JOIN @AUTH@.zmpo z ON z.GUID = m.GUIDZM
                WHERE m.session_idn = v_session AND m.IdnOper = p_idnoper AND IFNULL(z.idnng, '') <> p_guid) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pozycje wybrane do realizacji nie należą do tego zamówienia.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM @AUTH@._oppo_m
                    WHERE session_idn = v_session AND IdnOper = p_idnoper AND Tag = 0 AND ROUND(Ilosc, 4) > 0) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano żadnej pozycji do realizacji.';
    END IF;
    SELECT m.TowrSymb, ABS(z.ilosc) - ABS(z.zrealizowano) INTO v_bad, v_left
      FROM @AUTH@._oppo_m m JOIN @AUTH@.zmpo z ON z.GUID = m.GUIDZM
     WHERE m.session_idn = v_session AND m.IdnOper = p_idnoper AND m.Tag = 0
       AND (m.Ilosc < 0 OR ROUND(m.Ilosc, 4) > ABS(z.ilosc) - ABS(z.zrealizowano))
     ORDER BY m.lp LIMIT 1;
    IF v_bad IS NOT NULL THEN
      SET v_text = CONCAT('Ilość do realizacji towaru "', v_bad, '" jest niepoprawna: pozostało do zrealizowania ',
                         TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(v_left AS CHAR))), '.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
    IF EXISTS (SELECT 1 FROM @AUTH@._oppo_m m
                WHERE m.session_idn = v_session AND m.IdnOper = p_idnoper AND m.Tag = 0 AND ROUND(m.Ilosc, 4) > 0
                  AND NOT EXISTS (SELECT 1 FROM @AUTH@.oppo_e e WHERE e.IdnOper_e = p_idnoper AND e.GUIDzm = m.GUIDZM)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument nie realizuje wybranych pozycji tego zamówienia.';
    END IF;
    DELETE e FROM @AUTH@.oppo_e e
     WHERE e.IdnOper_e = p_idnoper AND e.GUIDzm <> ''
       AND NOT EXISTS (SELECT 1 FROM @AUTH@._oppo_m m
                        WHERE m.session_idn = v_session AND m.IdnOper = p_idnoper AND m.GUIDZM = e.GUIDzm
                          AND m.Tag = 0 AND ROUND(m.Ilosc, 4) > 0);
    UPDATE @AUTH@.oppo_e e JOIN @AUTH@._oppo_m m
        ON m.session_idn = v_session AND m.IdnOper = p_idnoper AND m.GUIDZM = e.GUIDzm
       SET e.ilosc = ROUND(m.Ilosc, 4)
     WHERE e.IdnOper_e = p_idnoper AND e.ilosc <> ROUND(m.Ilosc, 4);
    CALL _po_e_recalc(p_idnoper, '');
    CALL _ng_e_totals(p_idnoper, 0);
    DELETE FROM @AUTH@._oppo_m WHERE session_idn = v_session AND IdnOper = p_idnoper;
  END IF;
  IF v_own THEN
    COMMIT;
  END IF;
END
