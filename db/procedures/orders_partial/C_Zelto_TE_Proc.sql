CREATE OR REPLACE PROCEDURE C_Zelto_TE_Proc(IN p_action VARCHAR(100), IN p_key VARCHAR(100), IN p_object VARCHAR(10),
                                            IN p4 VARCHAR(255), IN p5 VARCHAR(38), IN p6 VARCHAR(255),
                                            IN p7 VARCHAR(255), IN p8 VARCHAR(255), IN p9 VARCHAR(255), IN p10 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The trade documents made from orders on the server:
  --   'ZM->FIN.SELECT.ZM': the customers' orders (27, 52) that may get a
  --     pending financial document (a temporary sale invoice): open (not
  --     realised, cancelled or closed), not drafts, seen by the session's
  --     person, with a counterparty and a line left to realise, and without
  --     a pending document of their lines yet. Rows: IdnNg (the order),
  --     IdnOper (the key of its document, kept for this session), checked
  --     (0), nrzamw, terminrealizacji, kontrsymbol, in the orders' due order;
  --   'ZM->FIN.Create.Tymczasowa': the pending document of the order p5,
  --     one this session was offered: its open lines at what is left of
  --     them, at the lines' prices, saved as a draft (no number, no stock
  --     moved, no line realised) under the offered key, which the offer
  --     then loses. Judged again as the offer was; refused whole;
  --   'CREATE' with p_key 'Realizacja.ZM.From.zmng': the standing order p5
  --     realised into its saved document p4 (_zm_realizacja_zmng), p10 its
  --     parameters; an order not realised is named with the reason among
  --     the session's problems (C_Zelto_OPZM_Proc).
proc: BEGIN
  DECLARE v_session BIGINT DEFAULT _ng_e_session();
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_guid VARCHAR(38) DEFAULT NULL;
  IF v_session IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF p_action = 'ZM->FIN.SELECT.ZM' THEN
    DELETE FROM @AUTH@._zm_fin_oferta WHERE session_idn = v_session;
    INSERT INTO @AUTH@._zm_fin_oferta (session_idn, IdnNg, IdnOper)
      SELECT v_session, n.GUID, CONCAT('{', UPPER(UUID()), '}')
        FROM @AUTH@.zmng n
       WHERE n.rodzaj IN (27, 52) AND n.status NOT IN (2, 4, 8) AND n.Tymczasowa = 0 AND n.kontrGUID <> ''
         AND (n.ugrpGUID = '' OR _opng_rejestr_widzi(v_person, n.ugrpGUID) = 1)
         AND EXISTS (SELECT 1 FROM @AUTH@.zmpo z WHERE z.idnng = n.GUID AND ABS(z.zrealizowano) < ABS(z.ilosc))
         AND NOT EXISTS (SELECT 1 FROM @AUTH@.zmpo z JOIN @AUTH@.oppo p ON p.GUIDzm = z.GUID
                           JOIN @AUTH@.opng d ON d.GUID = p.GUIDNg
                          WHERE z.idnng = n.GUID AND d.tymczasowa <> 0 AND d.deleted = 0);
    SELECT o.IdnNg, o.IdnOper, 0 AS checked, n.nrzamw, n.terminrealizacji, IFNULL(k.symbol, '') AS kontrsymbol
      FROM @AUTH@._zm_fin_oferta o JOIN @AUTH@.zmng n ON n.GUID = o.IdnNg
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = n.kontrGUID
     WHERE o.session_idn = v_session
     ORDER BY n.terminrealizacji, n.nrzamw;
    LEAVE proc;
  END IF;
  IF p_action = 'CREATE' THEN
    IF IFNULL(p_key, '') <> 'Realizacja.ZM.From.zmng' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_TE_Proc: nieznany rodzaj tworzonego dokumentu.';
    END IF;
    CALL _zm_realizacja_zmng(p4, p5, p10);
    LEAVE proc;
  END IF;
  IF p_action <> 'ZM->FIN.Create.Tymczasowa' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'C_Zelto_TE_Proc: nieznana akcja.';
  END IF;
  SELECT IdnOper INTO v_guid FROM @AUTH@._zm_fin_oferta WHERE session_idn = v_session AND IdnNg = IFNULL(p5, '');
  IF v_guid IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego zamówienia nie ma na liście zamówień do dokumentu oczekującego.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@.zmpo z JOIN @AUTH@.oppo p ON p.GUIDzm = z.GUID JOIN @AUTH@.opng d ON d.GUID = p.GUIDNg
              WHERE z.idnng = p5 AND d.tymczasowa <> 0 AND d.deleted = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Zamówienie ma już dokument oczekujący.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@.zmng n WHERE n.GUID = p5 AND n.rodzaj IN (27, 52)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tego rodzaju zamówienia nie realizuje się dokumentem handlowym.';
  END IF;
  -- The order's realisation on a copy (its own checks), made a sale
  -- invoice and saved as a draft; the copy goes whatever happens.
  CALL Opng_E_init('INSERT', v_guid, '', '', '');
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      CALL opng_E_Let('Clear', v_guid, '', '');
      RESIGNAL;
    END;
    CALL _zm_realizacja_e(v_guid, p5, '1', '');
    UPDATE @AUTH@.opng_e SET rodzaj = 1, tymczasowa = 1 WHERE GUID = v_guid;
    UPDATE @AUTH@.ng_e_rec SET rodzaj = 1 WHERE GUID = v_guid;
    UPDATE @AUTH@.oppo_e SET rodzaj = 1, tymczasowa = 1 WHERE IdnOper_e = v_guid;
    CALL _ng_e_totals(v_guid, 0);
    CALL opng_E_Let('ApplyTymczasowa', v_guid, '', '');
  END;
  CALL opng_E_Let('Clear', v_guid, '', '');
  DELETE FROM @AUTH@._zm_fin_oferta WHERE session_idn = v_session AND IdnNg = p5;
END
