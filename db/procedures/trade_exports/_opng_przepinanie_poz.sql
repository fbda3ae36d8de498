CREATE OR REPLACE PROCEDURE _opng_przepinanie_poz(IN p_target VARCHAR(38), IN p_calcver VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The move of opng_przepinanie_poz_WIZARD('przepnij'): the positions
  -- checked in the session's t_opng_przepinanie_poz_WIZARD go from its
  -- source document to p_target (see there).
BEGIN
  DECLARE v_src VARCHAR(38) DEFAULT NULL;
  DECLARE v_sources, v_src_idn, v_tgt_idn, v_lp, v_moved, v_found INT DEFAULT 0;
  DECLARE v_src_nr, v_tgt_nr VARCHAR(100) DEFAULT '';
  DECLARE v_msg VARCHAR(300) DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS t_opng_przepinanie_sel;
    RESIGNAL;
  END;
  CALL _sys_own_change('Pozycji nie przepina się wewnątrz otwartej transakcji.');
  -- The checks, as data of the session's table: a missing table or column moves nothing.
  BEGIN
    DECLARE EXIT HANDLER FOR 1146, 1054 SET v_sources = 0;
    SELECT MIN(LEFT(CONVERT(CAST(t.SrcGUID AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38)), COUNT(DISTINCT t.SrcGUID)
      INTO v_src, v_sources FROM t_opng_przepinanie_poz_WIZARD t;
    DROP TEMPORARY TABLE IF EXISTS t_opng_przepinanie_sel;
    CREATE TEMPORARY TABLE t_opng_przepinanie_sel (GUID VARCHAR(38) NOT NULL PRIMARY KEY)
      DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
    INSERT IGNORE INTO t_opng_przepinanie_sel (GUID)
      SELECT LEFT(CONVERT(CAST(t.GUID AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38) FROM t_opng_przepinanie_poz_WIZARD t
       WHERE CONVERT(CAST(t.checked AS CHAR) USING cp1250) COLLATE cp1250_polish_ci = _cp1250'1' COLLATE cp1250_polish_ci;
  END;
  IF v_sources <> 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kreator przepinania pozycji nie został przygotowany.';
  END IF;
  START TRANSACTION;
  -- Both documents locked in one order, so that two stations cannot cross.
  SELECT COUNT(*) INTO v_found FROM @AUTH@.opng o WHERE o.GUID IN (v_src, p_target) ORDER BY o.GUID FOR UPDATE;
  SELECT COUNT(*) INTO v_found
    FROM @AUTH@.opng s JOIN @AUTH@.opng d
      ON d.rodzaj = s.rodzaj AND d.kontrGUID = s.kontrGUID AND d.domagazynu = s.domagazynu AND d.Calc_Ver = s.Calc_Ver
   WHERE s.GUID = v_src AND d.GUID = p_target AND s.GUID <> d.GUID AND s.rodzaj = 12
     AND TRIM(p_calcver) REGEXP '^[0-9]+$' AND s.Calc_Ver = CAST(TRIM(p_calcver) AS SIGNED)
     AND s.deleted = 0 AND d.deleted = 0 AND s.tymczasowa < 2 AND d.tymczasowa < 2
     AND s.status <> 3 AND d.status <> 3 AND s.zaksiegowana = 0 AND d.zaksiegowana = 0 AND d.nrdokfin <> 'LOCKED'
     AND _opng_rejestr_widzi(_sys_session_person(), s.ugrpGUID) <> 0
     AND _opng_rejestr_widzi(_sys_session_person(), d.ugrpGUID) <> 0;
  IF v_found <> 1 THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Pozycji nie można przepiąć do tego dokumentu (inny kontrahent, magazyn lub wersja, dokument zamknięty, zaksięgowany albo niedostępny).';
  END IF;
  IF _sys_right_level(_opng_rodzaj_klucz(12)) < 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz uprawnień do zmiany dokumentów PZ.';
  END IF;
  SELECT idn, IF(TRIM(nrdokmag) <> '', TRIM(nrdokmag), TRIM(nrdokfin)) INTO v_src_idn, v_src_nr
    FROM @AUTH@.opng WHERE GUID = v_src;
  SELECT idn, IF(TRIM(nrdokmag) <> '', TRIM(nrdokmag), TRIM(nrdokfin)) INTO v_tgt_idn, v_tgt_nr
    FROM @AUTH@.opng WHERE GUID = p_target;
  SELECT IFNULL(MAX(lp), 0) INTO v_lp FROM @AUTH@.oppo WHERE GUIDNg = p_target AND deleted = 0;
  SET @tarnik_przep_lp = v_lp;
  UPDATE @AUTH@.oppo p
     SET p.lp = (@tarnik_przep_lp := @tarnik_przep_lp + 1),
         p.idnOperfin = IF(p.idnOperfin = v_src_idn, v_tgt_idn, p.idnOperfin),
         p.idnoper = IF(p.idnoper = v_src_idn, v_tgt_idn, p.idnoper),
         p.GUIDNg = p_target
   WHERE p.GUIDNg = v_src AND p.deleted = 0 AND IFNULL(p.idnwz_guid, '') = ''
     AND p.GUID IN (SELECT s.GUID FROM t_opng_przepinanie_sel s)
   ORDER BY p.lp, p.idn;
  SET v_moved = ROW_COUNT();
  IF v_moved > 0 THEN
    -- The source's remaining positions numbered 1, 2, ... again.
    SET @tarnik_przep_lp = 0;
    UPDATE @AUTH@.oppo p SET p.lp = (@tarnik_przep_lp := @tarnik_przep_lp + 1)
     WHERE p.GUIDNg = v_src AND p.deleted = 0 ORDER BY p.lp, p.idn;
    CALL _opng_sumy_z_pozycji(v_src);
    CALL _opng_sumy_z_pozycji(p_target);
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info) VALUES
      ('', '', 2000, 3, v_src, '', LEFT(CONCAT('Przepięto pozycji: ', v_moved, ' do dokumentu ', v_tgt_nr), 255)),
      ('', '', 2000, 3, p_target, '', LEFT(CONCAT('Przepięto pozycji: ', v_moved, ' z dokumentu ', v_src_nr), 255));
  END IF;
  COMMIT;
  SET @tarnik_przep_lp = NULL;
  DROP TEMPORARY TABLE IF EXISTS t_opng_przepinanie_sel;
END
