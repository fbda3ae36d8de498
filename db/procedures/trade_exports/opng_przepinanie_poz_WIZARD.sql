CREATE OR REPLACE PROCEDURE opng_przepinanie_poz_WIZARD(IN p_action VARCHAR(50), IN p_guid VARCHAR(38),
                                                        IN p_calcver VARCHAR(20), IN p4 VARCHAR(255),
                                                        IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Moving positions of a goods receipt note (kind 12) to another one.
  --   'INIT' (source GUID, its calculation version): the session's table
  --     t_opng_przepinanie_poz_WIZARD made anew with the source's positions
  --     (GUID, checked "0", lp, Header the order the position came from,
  --     TowrSymb, TowrNazwa, DataWplywu, ilosc, Cena, SrcGUID); positions
  --     already taken over by an invoice are not offered. A source the
  --     person does not see, of another kind or calculation version, closed
  --     or posted, gets no rows.
  --   'select.dest.doc': the documents the positions may go to: receipt
  --     notes of the same counterparty, warehouse and calculation version,
  --     open and not posted, that the person sees (GUID, Header, DataWplywu).
  --   'przepnij' (target GUID, calculation version): the checked positions
  --     go to the target in one transaction of their own: both documents
  --     are locked and checked again (kind, counterparty, warehouse,
  --     version, open, not posted, level 4 on the kind's key), the positions
  --     are numbered after the target's last, both headers' totals summed
  --     anew and one activity-log row written for each (place 2000, action
  --     3). An empty target moves nothing. A refusal raises its reason.
  --   'END': the session's table is dropped.
  -- The session's table is read as data only: positions are taken only
  -- when they still belong to the source it names.
BEGIN
  DECLARE v_src, v_tgt, v_key VARCHAR(38) DEFAULT NULL;
  DECLARE v_src_idn, v_tgt_idn, v_lp, v_moved, v_sources INT DEFAULT 0;
  DECLARE v_ok INT DEFAULT 0;
  DECLARE v_src_nr, v_tgt_nr VARCHAR(100) DEFAULT '';
  IF p_action = 'INIT' THEN
    DROP TEMPORARY TABLE IF EXISTS t_opng_przepinanie_poz_WIZARD;
    CREATE TEMPORARY TABLE t_opng_przepinanie_poz_WIZARD (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      checked VARCHAR(1) NOT NULL DEFAULT '0',
      lp INT NOT NULL DEFAULT 0,
      Header VARCHAR(150) NOT NULL DEFAULT '',
      TowrSymb VARCHAR(100) NOT NULL DEFAULT '',
      TowrNazwa VARCHAR(255) NOT NULL DEFAULT '',
      DataWplywu DATE NULL,
      ilosc DECIMAL(20, 6) NOT NULL DEFAULT 0,
      Cena DECIMAL(20, 6) NOT NULL DEFAULT 0,
      SrcGUID VARCHAR(38) NOT NULL DEFAULT ''
    ) DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
    INSERT INTO t_opng_przepinanie_poz_WIZARD (GUID, checked, lp, Header, TowrSymb, TowrNazwa, DataWplywu, ilosc, Cena,
                                               SrcGUID)
      SELECT p.GUID, '0', p.lp,
             LEFT(IFNULL((SELECT CONCAT(TRIM(z.nrzamw), IF(IFNULL(z.nrzamwkontr, '') = '', '',
                                                          CONCAT(' (', TRIM(z.nrzamwkontr), ')')))
                            FROM @AUTH@.zmpo zp JOIN @AUTH@.zmng z ON z.idn = zp.idnng
                           WHERE zp.GUID = p.GUIDzm AND IFNULL(p.GUIDzm, '') <> '' LIMIT 1), 'bez zamówienia'), 150),
             IFNULL(p.towrsymb, ''), IFNULL(p.towrnazwa, ''), p.datawplywu, IFNULL(p.ilosc, 0), IFNULL(p.cenanet, 0),
             o.GUID
        FROM @AUTH@.opng o JOIN @AUTH@.oppo p ON p.GUIDNg = o.GUID AND p.deleted = 0
       WHERE o.GUID = p_guid AND o.rodzaj = 12 AND o.deleted = 0 AND o.tymczasowa < 2 AND o.status <> 3
         AND o.zaksiegowana = 0 AND TRIM(p_calcver) REGEXP '^[0-9]+$' AND o.Calc_Ver = CAST(TRIM(p_calcver) AS SIGNED)
         AND IFNULL(p.idnwz_guid, '') = ''
         AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0;
  ELSEIF p_action = 'select.dest.doc' THEN
    BEGIN
      DECLARE EXIT HANDLER FOR 1146, 1054
        SELECT '' AS GUID, '' AS Header, CAST(NULL AS DATE) AS DataWplywu FROM DUAL WHERE 0 = 1;
      SELECT MIN(LEFT(CONVERT(CAST(t.SrcGUID AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38)), COUNT(DISTINCT t.SrcGUID)
        INTO v_src, v_sources FROM t_opng_przepinanie_poz_WIZARD t;
    END;
    SELECT d.GUID, LEFT(CONCAT(IF(TRIM(d.nrdokmag) <> '', TRIM(d.nrdokmag), TRIM(d.nrdokfin)), '  ',
                              IFNULL(d.kontrsymbol, '')), 150) AS Header, d.datawplywu AS DataWplywu
      FROM @AUTH@.opng s JOIN @AUTH@.opng d
        ON d.rodzaj = s.rodzaj AND d.kontrGUID = s.kontrGUID AND d.domagazynu = s.domagazynu
       AND d.Calc_Ver = s.Calc_Ver AND d.GUID <> s.GUID
     WHERE v_sources = 1 AND s.GUID = v_src AND s.rodzaj = 12 AND s.deleted = 0
       AND TRIM(p_calcver) REGEXP '^[0-9]+$' AND s.Calc_Ver = CAST(TRIM(p_calcver) AS SIGNED)
       AND d.deleted = 0 AND d.tymczasowa < 2 AND d.status <> 3 AND d.zaksiegowana = 0 AND d.nrdokfin <> 'LOCKED'
       AND _opng_rejestr_widzi(_sys_session_person(), d.ugrpGUID) <> 0
     ORDER BY d.datawplywu DESC, d.idn DESC;
  ELSEIF p_action = 'przepnij' THEN
    IF IFNULL(p_guid, '') <> '' THEN
      CALL _opng_przepinanie_poz(p_guid, p_calcver);
    END IF;
  ELSEIF p_action = 'END' THEN
    DROP TEMPORARY TABLE IF EXISTS t_opng_przepinanie_poz_WIZARD;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja przepinania pozycji.';
  END IF;
END
