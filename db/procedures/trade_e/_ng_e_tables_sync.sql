CREATE OR REPLACE PROCEDURE _ng_e_tables_sync()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Run by the loader after every load: the copy's header and positions get
  -- every column opng and oppo have (a later file may add some), the header
  -- copy is keyed by the document's GUID (idn is the document's, negative
  -- for a new one), and the logon schema's views of both are made again so
  -- that they show the new columns; the column lists kept for the copy's
  -- statements, and the apply's routines made from them, are made again. A column that opng or
  -- oppo hold NOT NULL with a default is added so too (a copy's row made
  -- before the column came would otherwise carry NULL into the save).
BEGIN
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_table, v_column VARCHAR(64);
  DECLARE v_type TEXT;
  DECLARE c CURSOR FOR
    SELECT CONCAT(s.TABLE_NAME, '_e'), s.COLUMN_NAME,
           CONCAT(s.COLUMN_TYPE, IF(s.IS_NULLABLE = 'NO' AND s.COLUMN_DEFAULT IS NOT NULL
                                      AND s.COLUMN_DEFAULT <> 'NULL',
                                    CONCAT(' NOT NULL DEFAULT ', s.COLUMN_DEFAULT), ' NULL'))
      FROM information_schema.COLUMNS s
     WHERE s.TABLE_SCHEMA = DATABASE() AND s.TABLE_NAME IN ('opng', 'oppo')
       AND s.COLUMN_NAME NOT IN ('c_valid_err', 'c_valid_msg')
       AND NOT EXISTS (SELECT 1 FROM information_schema.COLUMNS e WHERE e.TABLE_SCHEMA = DATABASE()
                        AND e.TABLE_NAME = CONCAT(s.TABLE_NAME, '_e') AND e.COLUMN_NAME = s.COLUMN_NAME)
     ORDER BY s.TABLE_NAME, s.ORDINAL_POSITION;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  OPEN c;
  cols: LOOP
    FETCH c INTO v_table, v_column, v_type;
    IF v_done THEN
      LEAVE cols;
    END IF;
    SET @tarnik_ddl = CONCAT('ALTER TABLE `', v_table, '` ADD COLUMN `', v_column, '` ', v_type);
    PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  END LOOP;
  CLOSE c;
  IF NOT EXISTS (SELECT 1 FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE()
                  AND TABLE_NAME = 'opng_e' AND CONSTRAINT_NAME = 'PRIMARY' AND COLUMN_NAME = 'GUID') THEN
    SET @tarnik_ddl = 'ALTER TABLE opng_e MODIFY COLUMN idn INT NOT NULL DEFAULT 0, DROP PRIMARY KEY, ADD PRIMARY KEY (GUID)';
    PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE()
                  AND TABLE_NAME = 'oppo_e' AND CONSTRAINT_NAME = 'PRIMARY' AND COLUMN_NAME = 'GUID') THEN
    SET @tarnik_ddl = 'ALTER TABLE oppo_e MODIFY COLUMN idn INT NOT NULL DEFAULT 0, DROP PRIMARY KEY, ADD PRIMARY KEY (GUID)';
    PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  END IF;
  SET v_done = 0;
  views: LOOP
    SET v_table = ELT(v_done + 1, 'opng_e', 'oppo_e', 'opng', 'oppo');
    IF v_table IS NULL THEN
      LEAVE views;
    END IF;
    SET @tarnik_ddl = CONCAT('CREATE OR REPLACE ALGORITHM=MERGE SQL SECURITY DEFINER VIEW `', DATABASE(), '_auth`.`',
                             v_table, '` AS SELECT * FROM `', DATABASE(), '`.`', v_table, '`');
    PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
    SET v_done = v_done + 1;
  END LOOP;
  SET @tarnik_ddl = NULL;
  -- The column lists made before this load go, and those the copy's
  -- statements use are made now, outside any transaction: made by a
  -- station's first statement inside its transaction, a list held the gap
  -- where another station's first statement wrote it too, and two stations
  -- taking their first copies at once met in a deadlock.
  DELETE FROM @AUTH@._ng_e_cols_cache;
  -- The apply's three statements over every column (the header, the new
  -- positions, the saved positions) are routines made here from the lists:
  -- parsed once per connection and kept in its routine cache, where built
  -- and prepared at every apply they cost a parse and an extra open of the
  -- 258- and 164-column views each (~1.5-4 ms). Made by the loader's
  -- account (definer) and not granted; a prepared statement kept across
  -- applies could be replaced by the station under the same name.
  SET @tarnik_ddl = CONCAT(
    'CREATE OR REPLACE PROCEDURE _ng_e_put_header(IN p_guid VARCHAR(38), IN p_idn INT) ',
    'MODIFIES SQL DATA SQL SECURITY DEFINER COMMENT ''Made by _ng_e_tables_sync: the copy''''s header into opng'' ',
    'UPDATE @AUTH@.opng d JOIN @AUTH@.opng_e s ON s.GUID = p_guid SET ',
    _ng_e_cols('opng_e', 'opng', 'set', 'idn,GUID'), ' WHERE d.idn = p_idn');
  PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  -- The new positions (idn 0 in the copy), whole; with p_own the header's
  -- values (the caller's @ng_e_h_* variables) where a position takes them.
  SET @tarnik_ddl = CONCAT(
    'CREATE OR REPLACE PROCEDURE _ng_e_put_new(IN p_guid VARCHAR(38), IN p_idn INT, IN p_own TINYINT) ',
    'MODIFIES SQL DATA SQL SECURITY DEFINER COMMENT ''Made by _ng_e_tables_sync: the copy''''s new positions into oppo'' ',
    'IF p_own THEN ',
    'INSERT INTO @AUTH@.oppo (GUIDNg, idnoper, idnwz_guid, rodzaj, rodzaj_typ, datawystaw, ',
    'datasprzed, datawplywu, kontrGUID, tymczasowa, deleted, zmagazynu, domagazynu, idnOperfin, ',
    _ng_e_cols('oppo_e', 'oppo', 'list', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'), ') ',
    'SELECT p_guid, p_idn, s.IdnWZ, @ng_e_h_rodzaj, @ng_e_h_typ, @ng_e_h_wystaw, @ng_e_h_sprzed, ',
    '@ng_e_h_wplyw, @ng_e_h_kontr, @ng_e_h_tymcz, @ng_e_h_deleted, ',
    'IF(s.zmagazynu = 0, @ng_e_h_zmag, s.zmagazynu), IF(s.domagazynu = 0, @ng_e_h_domag, s.domagazynu), ',
    'IF(s.idnOperfin = 0, p_idn, s.idnOperfin), ',
    _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'),
    ' FROM @AUTH@.oppo_e s WHERE s.IdnOper_e = p_guid AND s.idnoper IN (p_guid, '''') AND s.idn = 0 ',
    'ORDER BY s.lp, s.GUID; ',
    'ELSE ',
    'INSERT INTO @AUTH@.oppo (GUIDNg, idnoper, idnwz_guid, ',
    _ng_e_cols('oppo_e', 'oppo', 'list', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid'), ') ',
    'SELECT p_guid, p_idn, s.IdnWZ, ', _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid'),
    ' FROM @AUTH@.oppo_e s WHERE s.IdnOper_e = p_guid AND s.idnoper IN (p_guid, '''') AND s.idn = 0 ',
    'ORDER BY s.lp, s.GUID; ',
    'END IF');
  PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  -- The saved positions from the copy by the keys of _ng_e_apply_keys; with
  -- p_own the document's own ones take the header's values.
  SET @tarnik_ddl = CONCAT(
    'CREATE OR REPLACE PROCEDURE _ng_e_put_saved(IN p_guid VARCHAR(38), IN p_idn INT, IN p_own TINYINT) ',
    'MODIFIES SQL DATA SQL SECURITY DEFINER COMMENT ''Made by _ng_e_tables_sync: the copy''''s saved positions into oppo'' ',
    'IF p_own THEN ',
    'UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = p_guid ',
    'STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID SET ',
    _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'),
    ', d.idnwz_guid = s.IdnWZ',
    ', d.rodzaj = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_rodzaj, s.rodzaj)',
    ', d.rodzaj_typ = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_typ, s.rodzaj_typ)',
    ', d.datawystaw = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_wystaw, s.datawystaw)',
    ', d.datasprzed = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_sprzed, s.datasprzed)',
    ', d.datawplywu = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_wplyw, s.datawplywu)',
    ', d.kontrGUID = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_kontr, s.kontrGUID)',
    ', d.tymczasowa = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_tymcz, s.tymczasowa)',
    ', d.deleted = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn, @ng_e_h_deleted, s.deleted)',
    ', d.zmagazynu = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn AND s.zmagazynu = 0, @ng_e_h_zmag, s.zmagazynu)',
    ', d.domagazynu = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn AND s.domagazynu = 0, @ng_e_h_domag, s.domagazynu)',
    ', d.idnOperfin = IF(d.GUIDNg = p_guid AND d.idnoper <=> p_idn AND s.idnOperfin = 0, p_idn, s.idnOperfin)',
    ' WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '''' AND k.fresh = 0; ',
    'ELSE ',
    'UPDATE _ng_e_apply_keys k STRAIGHT_JOIN @AUTH@.oppo_e s ON s.GUID = k.GUID AND s.IdnOper_e = p_guid ',
    'STRAIGHT_JOIN @AUTH@.oppo d ON d.GUID = k.GUID SET ',
    _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
    ', d.idnwz_guid = s.IdnWZ WHERE d.GUIDNg = s.idnoper AND d.GUIDNg <> '''' AND k.fresh = 0; ',
    'END IF');
  PREPARE st FROM @tarnik_ddl; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_ddl = NULL;
  DO _ng_e_cols('opng', 'opng_e', 'list', ''),
     _ng_e_cols('opng', 'opng_e', 'set', 'idn,GUID'),
     _ng_e_cols('opng', 'opng_e', 'src', ''),
     _ng_e_cols('opng_e', 'opng', 'src', 'idn,GUID'),
     _ng_e_cols('oppo', 'oppo_e', 'list', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
     _ng_e_cols('oppo', 'oppo_e', 'list', 'idnoper,IdnWZ,ng_e_dirty'),
     _ng_e_cols('oppo', 'oppo_e', 'src', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
     _ng_e_cols('oppo', 'oppo_e', 'src', 'idnoper,IdnWZ,ng_e_dirty'),
     _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
     _ng_e_cols('oppo_e', 'oppo_e', 'list', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal'),
     _ng_e_cols('oppo_e', 'oppo_e', 'src', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal');
  -- The order copy's lists (orders/_ng_e_rec_init, _zmng_e_apply).
  DO _ng_e_cols('zmng', 'zmng_e', 'list', ''), _ng_e_cols('zmng', 'zmng_e', 'src', ''),
     _ng_e_cols('zmpo', 'zmpo_e', 'list', ''), _ng_e_cols('zmpo', 'zmpo_e', 'src', ''),
     _ng_e_cols('zmng_e', 'zmng', 'list', 'idn,nrzamw,status,status_obieg'),
     _ng_e_cols('zmng_e', 'zmng', 'src', 'idn,nrzamw,status,status_obieg'),
     _ng_e_cols('zmng_e', 'zmng', 'set', 'idn,GUID,nrzamw,status,status_obieg,idnuser,CreatorGUID,Create_At'),
     _ng_e_cols('zmpo_e', 'zmpo', 'list', 'idn'), _ng_e_cols('zmpo_e', 'zmpo', 'src', 'idn'),
     _ng_e_cols('zmpo_e', 'zmpo', 'set', 'idn,GUID,idnng,zrealizowano,zlecono,spakowano');
  -- The order editors' lists (_ng_E_Tools 'ZM', zmpo_E_Let_Insert 'Multiplikuj').
  DO _ng_e_cols('zmng_e', 'zmng', 'src', 'idn,GUID,nrzamw,status,status_obieg,ilepozzreal'),
     _ng_e_cols('zmpo_e', 'zmpo', 'src', 'idn,GUID,idnng,zrealizowano,zlecono,spakowano'),
     _ng_e_cols('zmpo_e', 'zmpo_e', 'list', 'idn,GUID,ilosc,ilosc_pierwotna,ng_e_dirty'),
     _ng_e_cols('zmpo_e', 'zmpo_e', 'src', 'idn,GUID,ilosc,ilosc_pierwotna,ng_e_dirty');
  -- The order copy's lists (orders_clone/_zm_clone_order).
  DO _ng_e_cols('zmng', 'zmng', 'list', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
     _ng_e_cols('zmng', 'zmng', 'src', 'idn,GUID,rodzaj,nrzamw,status,status_obieg,wersja,Tymczasowa,terminrealizacji,datawystaw,datawplywu,idnuser,CreatorGUID,Create_At,ilepoz,ilepozzreal,netto,nettoWal,brutto,bruttowal,waga,wyjazdGUID,numer_na_trasie_zm'),
     _ng_e_cols('zmpo', 'zmpo', 'list', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,info2,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
     _ng_e_cols('zmpo', 'zmpo', 'src', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,info2,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo');
  -- The planned orders' lines (orders_planning/_zm_plan_build), which keep
  -- the source line's second remark.
  DO _ng_e_cols('zmpo', 'zmpo', 'list', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo'),
     _ng_e_cols('zmpo', 'zmpo', 'src', 'idn,GUID,idnng,rodzaj,wersja,MagTyp,zrealizowano,zlecono,spakowano,osobaGUID,RemoteTime,Tymczasowa,ilosc,ilosc_pierwotna,terminrealizacji,info,wartnet,wartvat,wartbrt,wartnetWal,wartbrtWal,waga,klon_zrodlo');
END
