CREATE OR REPLACE PROCEDURE _ng_e_tables_sync()
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Run by the loader after every load: the copy's header and positions get
  -- every column opng and oppo have (a later file may add some), the header
  -- copy is keyed by the document's GUID (idn is the document's, negative
  -- for a new one), and the logon schema's views of both are made again so
  -- that they show the new columns; the column lists kept for the copy's
  -- statements are made again at their next use. A column that opng or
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
  DO _ng_e_cols('opng', 'opng_e', 'list', ''),
     _ng_e_cols('opng', 'opng_e', 'set', 'idn,GUID'),
     _ng_e_cols('opng', 'opng_e', 'src', ''),
     _ng_e_cols('opng_e', 'opng', 'set', 'idn,GUID'),
     _ng_e_cols('opng_e', 'opng', 'src', 'idn,GUID'),
     _ng_e_cols('oppo', 'oppo_e', 'list', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
     _ng_e_cols('oppo', 'oppo_e', 'list', 'idnoper,IdnWZ,ng_e_dirty'),
     _ng_e_cols('oppo', 'oppo_e', 'src', 'idn,GUID,idnoper,IdnWZ,ng_e_dirty,idnwz_guid,GUIDNg,idnOperfin,zmagazynu,domagazynu,rodzaj,tymczasowa,Guid_Dostawy,GUIDzm,zamowienieGUID,zlecenieGUID,datawystaw,datasprzed,datawplywu,localtime'),
     _ng_e_cols('oppo', 'oppo_e', 'src', 'idnoper,IdnWZ,ng_e_dirty'),
     _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
     _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid'),
     _ng_e_cols('oppo_e', 'oppo', 'set', 'idn,GUID,idnoper,IdnWZ,GUIDNg,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'),
     _ng_e_cols('oppo_e', 'oppo', 'list', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid'),
     _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid'),
     _ng_e_cols('oppo_e', 'oppo', 'list', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'),
     _ng_e_cols('oppo_e', 'oppo', 'src', 'idn,GUIDNg,idnoper,IdnWZ,idnwz_guid,rodzaj,rodzaj_typ,datawystaw,datasprzed,datawplywu,kontrGUID,tymczasowa,deleted,zmagazynu,domagazynu,idnOperfin'),
     _ng_e_cols('oppo_e', 'oppo_e', 'list', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal'),
     _ng_e_cols('oppo_e', 'oppo_e', 'src', 'idn,GUID,ilosc,ng_e_dirty,ng_e_vat_dirty,e_vat_id,e_net,e_vat,e_brt,e_netwal');
END
